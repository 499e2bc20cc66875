/*
 * Writes one reward into its slot and then shows the slot, which is how a slot hidden by its panel
 * comes back.
 */
#include "game/ui/missions/MissionReward.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencyObject.h"
#include "game/data/CurrencyObjectData.h"
#include "game/utils/GameUtils.h"
#include "game/utils/KUtils.h"

namespace game {

void MissionReward::SetReward(const CurrencyObject& reward) {
    if (countLabel)
        countLabel->text = reward.valueType == CurrencyValueType::Animal ? "" : GameUtils::FormatPrice(reward.value, true);
    if (rewardImage && pictures && reward.currencyObjectData) {
        // When no picture is found the image keeps the one it had, and the slot is shown all the
        // same.
        if (auto pic = pictures(reward.currencyObjectData->currencySprite)) KUtils::SetSpriteIn(*rewardImage, pic, IMAGE_SIZE);
    }
    node()->SetActive(true);
}

}  // namespace game
