#pragma once

namespace game {

class AnimalModel;
class MissionModel;

// What the models tell the rest of the game. The models stay plain data; the owner of the
// model (the game manager) turns these into analytics, achievements and game events.
class ModelEvents {
public:
    virtual ~ModelEvents() = default;
    // A kind was counted for the first time (already marked open).
    virtual void OnNewAnimalOpened(AnimalModel& /*model*/) {}
    virtual void OnMissionStart(MissionModel& /*model*/) {}
    virtual void OnMissionEnd(MissionModel& /*model*/) {}
};

}  // namespace game
