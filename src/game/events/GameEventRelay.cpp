/*
 * Republishes the model's notices on the scene's event bus, dropping a notice when the relay has
 * no scene. Install must run, directly or through Awake, before the manager passes notices on.
 */
#include "game/events/GameEventRelay.h"

#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/events/MissionEnd.h"
#include "game/events/MissionStart.h"
#include "game/events/OpenNewAnimal.h"
#include "game/models/AnimalModel.h"

namespace game {

void GameEventRelay::Install(GameManager& manager) {
    gameManager_ = &manager;
    // A weak handle keeps nothing alive; once it expires, gameManager_ dangles and OnDestroy must
    // not call through it.
    managerLife_ = manager.lifetime();
    manager.SetModelEventsRelay(this);
}

void GameEventRelay::Awake() {
    // An earlier explicit Install wins over the scene search.
    if (gameManager_) return;
    if (auto* manager = scene()->FindObjectOfType<GameManager>()) Install(*manager);
}

void GameEventRelay::OnDestroy() {
    // The manager may go first when the whole scene is torn down.
    if (gameManager_ && !managerLife_.expired()) gameManager_->SetModelEventsRelay(nullptr);
    gameManager_ = nullptr;
}

void GameEventRelay::OnNewAnimalOpened(AnimalModel& model) {
    // Listeners receive the kind's data, not the model.
    if (scene()) scene()->events().Raise(OpenNewAnimal{model.animalData});
}

void GameEventRelay::OnMissionStart(MissionModel& model) {
    if (scene()) scene()->events().Raise(MissionStart{&model});
}

void GameEventRelay::OnMissionEnd(MissionModel& model) {
    if (scene()) scene()->events().Raise(MissionEnd{&model});
}

}  // namespace game
