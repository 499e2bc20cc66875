#include "game/ui/missions/CurrentMissionWindow.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/models/MissionModel.h"
#include "game/services/Translation.h"
#include "game/ui/missions/MissionRewardPanel.h"
#include "game/utils/Extension.h"
#include "game/utils/KUtils.h"

namespace game {

void CurrentMissionWindow::SetActiveMission(MissionModel& model) {
    const MissionData* data = model.missionData;
    if (!data) return;
    if (missionImage && pictures)
        if (auto pic = pictures(data->uiSprite)) KUtils::SetSpriteIn(*missionImage, pic, IMAGE_SIZE);
    if (nameLabel) nameLabel->text = data->TranslateName(*scene()->Singleton<Translation>());
    if (rewardPanel) rewardPanel->SetRewards(model.currencyObjects);
    if (pictures && planetImage && planetPicture)
        if (auto pic = pictures(planetPicture())) planetImage->sprite = pic;
    if (pictures && catImage && catPicture)
        if (auto pic = pictures(catPicture())) catImage->sprite = pic;
}

void CurrentMissionWindow::AddButtonListener(std::function<void()> call) {
    if (getButton) Extension::UpdateListener(*getButton, std::move(call));
}

void CurrentMissionWindow::SetActive(bool value) {
    if (timeLabel) timeLabel->text = value ? scene()->Singleton<Translation>()->Get(TranslateKey::Ready) : "";
    if (getButton) getButton->setInteractable(value);
    if (planetAnimation) planetAnimation->Play(0, value ? PLANET_IDLE : PLANET_ROLLIN, true);
    if (catAnimation) catAnimation->Play(0, value ? CAT_IDLE : CAT_JUMPING, true);
}

}  // namespace game
