#include "game/ui/windows/NewAnimalWindow.h"

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/EffectController.h"
#include "game/data/AnimalData.h"
#include "game/services/FBConfig.h"
#include "game/services/Translation.h"
#include "game/ui/effects/RewardEffect.h"
#include "game/utils/Extension.h"
#include "game/utils/KUtils.h"

namespace game {

// A window built hidden first starts when it is first shown; that start must not hide it.
void NewAnimalWindow::Start() {
    if (!shown_) Hide();
}

void NewAnimalWindow::Show(const AnimalData& animalData) {
    shown_ = true;
    if (nameLabel) nameLabel->text = animalData.TranslateName(scene()->Singleton<Translation>());
    if (icon) KUtils::SetSpriteIn(*icon, pictures ? pictures(animalData.gameSprite) : nullptr, ICON_SIZE);
    if (_newCatAnimation) {
        _newCatAnimation->Freeze(false);
        _newCatAnimation->Play(0, SPIN_ANIMATION, true);
    }
    const int64_t reward = FBConfig::GetLong(FBConfig::Keys::open_cat_reward);
    if (rewardLabel) rewardLabel->text = "+ " + std::to_string(reward);
    if (rewardBtn) {
        Extension::UpdateListener(*rewardBtn, [this, reward] {
            if (addOpenCatReward) addOpenCatReward();
            if (_effectController) _effectController->ExecuteRewardEffect(RewardEffect::GEMS, static_cast<double>(reward));
        });
    }
    scene()->Singleton<AudioController>().PlaySound(Sounds::NewCat);
    UIObject::Show();
}

void NewAnimalWindow::Hide() {
    if (_newCatAnimation) _newCatAnimation->Freeze(true);
    UIObject::Hide();
}

}  // namespace game
