#pragma once
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

#include "game/ui/PictureLookup.h"
#include "game/ui/controls/UIObject.h"

namespace engine {
class AnimationPlayer;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class MissionModel;
class MissionRewardPanel;

// The running mission: a planet rolling under a jumping cat while it counts down, both at
// rest once it is ready and its rewards can be taken.
class CurrentMissionWindow : public UIObject {
public:
    // The picture is fitted into a square of this side (canvas units).
    static constexpr float IMAGE_SIZE = 120;
    static constexpr const char* PLANET_ROLLIN = "planet_rollin";
    static constexpr const char* PLANET_IDLE = "planet_idle";
    static constexpr const char* CAT_JUMPING = "cat_jumping";
    static constexpr const char* CAT_IDLE = "cat_idle";

    engine::Image* missionImage = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* timeLabel = nullptr;
    engine::Button* getButton = nullptr;
    MissionRewardPanel* rewardPanel = nullptr;
    engine::AnimationPlayer* planetAnimation = nullptr;
    engine::AnimationPlayer* catAnimation = nullptr;
    engine::Image* planetImage = nullptr;
    engine::Image* catImage = nullptr;
    PictureLookup pictures;
    // Which planet and cat go on the trip; asked each time a mission is shown.
    std::function<std::string()> planetPicture;
    std::function<std::string()> catPicture;

    // Pictures of one turn of the rolling planet.
    static constexpr int ROLL_FRAMES = 40;
    static constexpr float ROLL_SECONDS = 8;

    static engine::AnimationClip PlanetRollin(std::vector<engine::PicturePtr> frames);
    static engine::AnimationClip PlanetIdle();
    static engine::AnimationClip CatJumping();
    static engine::AnimationClip CatIdle();

    void SetActiveMission(MissionModel& model);
    void AddButtonListener(std::function<void()> call);
    // Ready (true) or counting down.
    void SetActive(bool value);

    // Takes the rolling planet's pictures once they are painted.
    void Update(float dt) override;

    std::string typeName() const override { return "CurrentMissionWindow"; }

private:
    void DressStage();
    std::string rolledPlanet_;
    // Painted off the main thread: a turn of a planet takes longer than a frame.
    std::future<std::vector<engine::PicturePtr>> rolling_;
};

}  // namespace game
