#include "game/controllers/StatsController.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/data/AnimalData.h"
#include "game/models/PlanetModel.h"
#include "game/services/Translation.h"
#include "game/ui/pedia/StatusWindow.h"

namespace game {

std::string StatsController::StatusText() {
    if (!gameManager.IsReady()) return {};
    Translation* translation = &scene()->Singleton<Translation>();
    std::string text;
    for (PlanetModel& planet : gameManager.gameModel().planetModels) {
        if (!planet.isOpen || !planet.planetData) continue;
        text += colorOpen + planet.planetData->TranslateName(*translation) + colorClose + alignOpen + "\n";
        for (RoomModel& room : planet.roomModels)
            for (AnimalModel& kind : room.animalModels)
                if (kind.isOpen && kind.count != 0 && kind.animalData)
                    text += "\t" + kind.animalData->TranslateName(*translation) + " - " + std::to_string(kind.count) + "\n";
        text += alignClose;
    }
    return text;
}

void StatsController::Show() {
    if (!statusWindow) return;
    FillRows();
    statusWindow->Show();
}

void StatsController::FillRows() {
    statusWindow->ClearRows();
    if (!gameManager.IsReady()) return;
    Translation* translation = &scene()->Singleton<Translation>();
    for (PlanetModel& planet : gameManager.gameModel().planetModels) {
        if (!planet.isOpen || !planet.planetData) continue;
        statusWindow->AddTitle(planet.planetData->nameKey);
        for (RoomModel& room : planet.roomModels)
            for (AnimalModel& kind : room.animalModels)
                if (kind.isOpen && kind.count != 0 && kind.animalData)
                    statusWindow->AddKind(kind.animalData->gameSprite, kind.animalData->nameKey,
                                          Translation::Format(translation->Get(TranslateKey::Cats_count),
                                                              std::to_string(kind.count)));
    }
}

}  // namespace game
