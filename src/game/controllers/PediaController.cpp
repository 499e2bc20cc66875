#include "game/controllers/PediaController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/data/AnimalData.h"
#include "game/models/PlanetModel.h"
#include "game/pool/Pool.h"
#include "game/services/Translation.h"
#include "game/ui/pedia/PediaCell.h"
#include "game/ui/pedia/PediaWindow.h"
#include "game/ui/pedia/PlanetHolder.h"
#include "game/utils/KUtils.h"

namespace game {

void PediaController::Start() {
    if (!gameManager.IsReady() || gameManager.gameModel().planetModels.empty()) return;
    started_ = true;
    currentPlanetIndex = gameManager.PlanetIndex();
    maxPlanetIndex = static_cast<int>(gameManager.gameModel().planetModels.size()) - 1;
    currentPlanetModel = gameManager.GetPlanet(currentPlanetIndex);
    Fill();
}

void PediaController::Fill() {
    if (!currentPlanetModel || !pediaWindow || !pediaWindow->catContent || !pediaWindow->titanContent) return;
    for (AnimalModel* model : currentPlanetModel->GetAnimalModels()) {
        // A kind without animalData goes to the cat section. Both sections feed the same
        // pediaCells list, so the split changes a cell's parent but not its index.
        const bool titan = model->animalData && model->animalData->isGod;
        AddPediaCell(titan ? *pediaWindow->titanContent : *pediaWindow->catContent);
    }
}

void PediaController::AddPediaCell(engine::Node& parent) {
    PediaCell* cell = nullptr;
    try {
        cell = scene()->Singleton<Pool>().Alloc<PediaCell>(PoolObject::PEDIA_CELL);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("PediaController: no encyclopedia cell: ") + e.what());
        return;
    }
    engine::Node* n = cell->node();
    n->SetParent(&parent, false);
    n->setLocalScale(1);
    n->setName("PediaCell" + std::to_string(pediaCells.size()));
    pediaCells.push_back(cell);
}

void PediaController::Open() {
    // Opened before the scene started: the cells are made now.
    if (!started_) Start();
    UpdatePlanetHolder();
    UpdateCells();
    if (pediaWindow) pediaWindow->Show();
}

void PediaController::UpdateWindow() {
    UpdatePlanetHolder();
    UpdateCells();
}

// With five planets maxPlanetIndex is 4, so -1 becomes 4 and 5 becomes 0. With a single planet
// both neighbours are planet 0 itself.
int PediaController::ClumpPlanetIndex(int index) const {
    if (index < 0) return maxPlanetIndex;
    if (index > maxPlanetIndex) return 0;
    return index;
}

void PediaController::UpdatePlanetHolder() {
    if (!gameManager.IsReady()) return;
    PlanetHolder* holder = pediaWindow ? pediaWindow->planetHolder : nullptr;
    const PictureLookup& pictures = pictureLookup;
    auto show = [&](size_t slot, int index, float size) {
        PlanetModel* planet = gameManager.GetPlanet(index);
        if (!holder || !holder->buttons[slot] || !planet) return;
        KUtils::SetSpriteIn(*holder->buttons[slot], pictures ? pictures(planet->GetActualSprite()) : nullptr, size);
    };
    show(0, ClumpPlanetIndex(currentPlanetIndex - 1), SIDE_PLANET);
    show(1, currentPlanetIndex, SHOWN_PLANET);
    show(2, ClumpPlanetIndex(currentPlanetIndex + 1), SIDE_PLANET);
    currentPlanetModel = gameManager.GetPlanet(currentPlanetIndex);
    if (holder && holder->planetName && currentPlanetModel && currentPlanetModel->planetData)
        holder->planetName->text = currentPlanetModel->planetData->TranslateName(scene()->Singleton<Translation>());
}

void PediaController::UpdateCells() {
    if (!currentPlanetModel) return;
    std::vector<AnimalModel*> kinds = currentPlanetModel->GetAnimalModels();
    // Planets are expected to have the same kinds in the same places; a shorter list leaves
    // the cells it does not reach as they were.
    for (size_t i = 0; i < kinds.size() && i < pediaCells.size(); ++i) pediaCells[i]->SetModel(*kinds[i]);
}

void PediaController::MoveTo(int candidate) {
    if (!gameManager.IsReady()) return;
    PlanetModel* planet = gameManager.GetPlanet(candidate);
    if (!planet || !planet->isOpen) return;
    currentPlanetIndex = candidate;
    UpdatePlanetHolder();
    UpdateCells();
}

void PediaController::NextPlanet() { MoveTo(ClumpPlanetIndex(currentPlanetIndex + 1)); }

void PediaController::PreviousPlanet() { MoveTo(ClumpPlanetIndex(currentPlanetIndex - 1)); }

}  // namespace game
