#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

class AchievementButton;
struct MainScreen;

// The achievements window and row templates. Node names (automation clicks them):
//   AchievementWindow: the common frame, Panel/Content/List/Rows
//   a row ("AchievementCell", renamed AchievementCell_<id> when filled): IconBack, Icon,
//     AchievementName, Description, Progress (Fill, Value), RewardButton (RewardButtonLabel,
//     RewardButtonIcon; renamed AchievementReward_<id>), Ready
//   on the achievements button: AchievementStars with Star0..Star2
class AchievementPrefabs {
public:
    static constexpr float ROW_HEIGHT = 164;
    static constexpr int STAR_COUNT = 3;

    static engine::Prefab Window(PictureLookup pictures);
    static engine::Prefab Cell(PictureLookup pictures);
    // Puts the AchievementButton and its stars on the main screen's achievements button.
    static AchievementButton* DecorateButton(const MainScreen& screen, const PictureLookup& pictures);
};

}  // namespace game
