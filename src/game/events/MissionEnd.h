#pragma once

namespace game {

class MissionModel;

// The mission's completion flag was set.
struct MissionEnd {
    MissionModel* missionModel = nullptr;
};

}  // namespace game
