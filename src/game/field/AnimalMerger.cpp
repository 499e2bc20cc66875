#include "game/field/AnimalMerger.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameManager.h"
#include "game/controllers/EffectController.h"
#include "game/data/Balance.h"
#include "game/events/AnimalDrop.h"
#include "game/events/RoomIsFull.h"
#include "game/field/AnimalSpawner.h"
#include "game/field/AnimalView.h"
#include "game/field/GameView.h"
#include "game/field/RoomView.h"
#include "game/models/AnimalModel.h"
#include "game/utils/KUtils.h"

namespace game {

void AnimalMerger::OnEnable() {
    scene()->events().Subscribe<AnimalDrop>(this, [this](const AnimalDrop& e) { OnAnimalDrop(e); });
}

void AnimalMerger::OnDisable() { scene()->events().Unsubscribe<AnimalDrop>(this); }

AnimalView* AnimalMerger::FindPartner(AnimalView& dropped) {
    const AnimalData* kind = dropped.animalData();
    RoomView* room = kind ? gameView.Room(kind->roomIndex) : nullptr;
    if (!room) return nullptr;
    animalViews = room->animalViews;
    if (dropped.spriteRenderer) {
        const engine::Vec2 size = dropped.spriteRenderer->localSize();
        minDistance = std::min(size.x, size.y);
    }
    const engine::Vec2 at = dropped.node()->position().xy();
    for (AnimalView* other : animalViews) {
        if (other == &dropped || other->kindIndex() != kind->index) continue;
        if (dropped.IsMagnet() || other->IsMagnet()) continue;
        if (engine::Vec2::Distance(at, other->node()->position().xy()) <= minDistance) return other;
    }
    return nullptr;
}

void AnimalMerger::OnAnimalDrop(const AnimalDrop& e) {
    AnimalView* dropped = e.animalView;
    if (!dropped || !dropped->animalModel) return;
    // Read before the merge hands the view back to the pool.
    AnimalModel* model = dropped->animalModel;
    const engine::Vec2 at = dropped->node()->position().xy();
    if (AnimalView* partner = FindPartner(*dropped)) {
        const AnimalData* made = dropped->kindIndex() < Balance::MAX_ANIMAL_INDEX ? Merge(*dropped, *partner)
                                                                                  : MergeTitan(*dropped, *partner);
        merged.Emit(AnimalsMerged{made, at, false});
    }
    gameManager.gameModel().playerModel.AddCoins(model->Income());
}

const AnimalData* AnimalMerger::Merge(AnimalView& first, AnimalView& second) {
    const AnimalData* kind = first.animalData();
    if (!kind) return nullptr;
    const int next = kind->index + 1;
    const int targetRoom = next / Balance::ANIMALS_PER_ROOM;
    const AnimalData* newKind = gameManager.GetAnimalData(next);
    RoomView* room = gameView.Room(targetRoom);
    if (!newKind || !room) {
        engine::Log::Error("AnimalMerger: kind " + std::to_string(next) + " has no place on this planet");
        return nullptr;
    }
    engine::Vec2 position = room->GetOpenPoint();
    const engine::Vec3 from = first.node()->position();
    if (kind->roomIndex == targetRoom) {
        position = KUtils::MiddlePoint(from, second.node()->position());
    } else {
        if (!CanSpawn(*newKind)) return nullptr;
        if (effectController) effectController->ExecuteFlyCat(from.xy(), *newKind);
    }
    // Keep both cats when the new one could not be counted.
    if (!animalSpawner.SpawnAnimal(*newKind, position)) return nullptr;
    gameManager.RemoveAnimal(*first.animalModel);
    first.Remove();
    gameManager.RemoveAnimal(*second.animalModel);
    second.Remove();
    return newKind;
}

const AnimalData* AnimalMerger::MergeTitan(AnimalView& first, AnimalView& second) {
    const AnimalData* kind = first.animalData();
    if (!kind) return nullptr;
    const AnimalData* titan = gameManager.GetAnimalData(kind->index + 1);
    if (!titan) {
        engine::Log::Error("AnimalMerger: the planet has no titan after kind " + std::to_string(kind->index));
        return nullptr;
    }
    const engine::Vec2 from = first.node()->position().xy();
    gameManager.RemoveAnimal(*first.animalModel);
    first.Remove();
    gameManager.RemoveAnimal(*second.animalModel);
    second.Remove();
    animalSpawner.SpawnGod(*titan);
    if (effectController) effectController->ExecuteFlyCat(from, *titan);
    return titan;
}

void AnimalMerger::MagnetMerge(AnimalView& first, AnimalView& second) {
    const engine::Vec2 at = first.node()->position().xy();
    const AnimalData* made = Merge(first, second);
    merged.Emit(AnimalsMerged{made, at, true});
}

bool AnimalMerger::CanSpawn(const AnimalData& animalData) {
    if (animalSpawner.CanSpawnAnimal(animalData)) return true;
    scene()->events().Raise(RoomIsFull{});
    return false;
}

}  // namespace game
