#include "game/ui/missions/MissionCell.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/models/MissionModel.h"
#include "game/services/Translation.h"
#include "game/ui/missions/MissionRewardPanel.h"
#include "game/utils/GameUtils.h"
#include "game/utils/KUtils.h"

namespace game {

std::string MissionCell::DurationText(const Translation& translation, float hours) {
    return Translation::Format(translation.Get(TranslateKey::Hours_count), GameUtils::ShortNumber(hours, 2));
}

void MissionCell::SetModel(MissionModel& model) {
    missionModel = &model;
    const MissionData* data = model.missionData;
    if (!data) return;
    if (missionImage && pictures)
        if (auto pic = pictures(data->uiSprite)) KUtils::SetSpriteIn(*missionImage, pic, IMAGE_SIZE);
    if (nameLabel) nameLabel->text = data->TranslateName(scene()->Singleton<Translation>());
    if (timeLabel) timeLabel->text = DurationText(scene()->Singleton<Translation>(), data->duration);
    if (missionRewardPanel) missionRewardPanel->SetRewards(model.currencyObjects);
}

}  // namespace game
