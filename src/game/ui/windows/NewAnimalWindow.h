#pragma once
#include <functional>

#include "game/ui/PictureLookup.h"
#include "game/ui/controls/UIObject.h"

namespace engine {
class AnimationPlayer;
class Button;
class Image;
class Text;
}

namespace game {

class AnimalData;
class EffectController;

// Celebrates a kind opened for the first time, with a gem reward button.
class NewAnimalWindow : public UIObject {
public:
    static constexpr const char* SPIN_ANIMATION = "spin";
    static constexpr float ICON_SIZE = 300;

    engine::Text* nameLabel = nullptr;
    engine::Image* icon = nullptr;
    engine::Button* rewardBtn = nullptr;
    engine::Text* rewardLabel = nullptr;
    EffectController* _effectController = nullptr;
    // Adds the open-cat reward to the gems (the game controller's AddOpenCatReward).
    std::function<void()> addOpenCatReward;
    engine::AnimationPlayer* _newCatAnimation = nullptr;
    PictureLookup pictures;

    void Start() override;

    // A second call while shown refills the window for the later kind.
    void Show(const AnimalData& animalData);
    using UIObject::Show;
    void Hide() override;

    std::string typeName() const override { return "NewAnimalWindow"; }

private:
    bool shown_ = false;
};

}  // namespace game
