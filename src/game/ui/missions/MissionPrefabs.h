#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

// The missions screen as UI node trees. Stable node names under the window "MissionUI":
//   Panel/Content/MissionHolder/Hint, .../MissionHolder/List (rows "MissionCell<i>", each with
//     Image, Name, Time, MissionStart<i>, Rewards/Reward0..2 with Icon and Count)
//   Panel/Content/CurrentMissionWindow with Stage/Planet, Stage/Cat, Image, Name, Time,
//     Rewards/Reward0..2, GetButton
class MissionPrefabs {
public:
    static constexpr const char* WINDOW = "MissionUI";
    static constexpr int REWARD_SLOTS = 3;

    // A MissionUI holding its MissionHolder and CurrentMissionWindow, hidden.
    static engine::Prefab MissionWindow(PictureLookup pictures);
    // One row of the list: a MissionCell.
    static engine::Prefab MissionCellTemplate(PictureLookup pictures);
};

}  // namespace game
