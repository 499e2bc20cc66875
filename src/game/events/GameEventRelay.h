#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/models/ModelEvents.h"

namespace game {

class GameManager;

// Turns the model's notices, as the game manager passes them on, into events of the scene's
// bus: OpenNewAnimal, MissionStart and MissionEnd. Installs itself as the manager's relay
// when it wakes and takes itself out when destroyed.
class GameEventRelay : public engine::Component, public ModelEvents {
public:
    // Becomes the manager's relay; Awake does this with the scene's manager when there is one.
    void Install(GameManager& manager);

    void Awake() override;
    void OnDestroy() override;

    void OnNewAnimalOpened(AnimalModel& model) override;
    void OnMissionStart(MissionModel& model) override;
    void OnMissionEnd(MissionModel& model) override;

    std::string typeName() const override { return "GameEventRelay"; }

private:
    GameManager* gameManager_ = nullptr;
    std::weak_ptr<const void> managerLife_;
};

}  // namespace game
