#pragma once
#include "engine/core/Component.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Translation;

class MissionModel;
class MissionRewardPanel;

// One mission in the list: its picture, name, duration, rewards and start button.
class MissionCell : public engine::Component {
public:
    // The picture is fitted into a square of this side (canvas units).
    static constexpr float IMAGE_SIZE = 112;
    MissionModel* missionModel = nullptr;
    engine::Image* missionImage = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* timeLabel = nullptr;
    engine::Button* startButton = nullptr;
    MissionRewardPanel* missionRewardPanel = nullptr;
    PictureLookup pictures;

    void SetModel(MissionModel& model);

    // A duration of whole hours as the list shows it: "2h 00m".
    static std::string DurationText(const Translation& translation, float hours);

    std::string typeName() const override { return "MissionCell"; }
};

}  // namespace game
