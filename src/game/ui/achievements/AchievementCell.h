#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Picture.h"
#include "game/pool/IPoolable.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AchieveModel;
class KButton;
class KSlider;

// One achievement in the list: its icon on the grade's colour, name, description, progress,
// and either the reward button or the ready mark.
class AchievementCell : public engine::Component, public IPoolable {
public:
    static constexpr float ICON_BOX = 76;

    engine::Image* uiSprite = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* descriptionLabel = nullptr;
    engine::Image* iconBack = nullptr;
    KSlider* progressSlider = nullptr;
    KButton* rewardButton = nullptr;
    engine::Text* rewardLabel = nullptr;
    engine::Node* readyLabel = nullptr;
    AchieveModel* achieveModel = nullptr;
    std::function<engine::PicturePtr(const std::string&)> pictures;
    // The reward in gems ("achievement_reward"), read when the row is shown.
    double rewardValue = 5;

    void SetAchievement(AchieveModel& model, double reward);
    void UpdateView();
    std::string GetDescription() const;
    void SetCompleteState();
    void SetReceivedState();
    void Reset() override;

    std::string typeName() const override { return "AchievementCell"; }
};

}  // namespace game
