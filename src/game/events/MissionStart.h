/*
 * Carries the mission that has started to the event's listeners.
 */
#pragma once

namespace game {

class MissionModel;

struct MissionStart {
    MissionModel* missionModel = nullptr;
};

}  // namespace game
