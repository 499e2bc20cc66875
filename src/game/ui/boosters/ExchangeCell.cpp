#include "game/ui/boosters/ExchangeCell.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/models/ExchangeModel.h"
#include "game/services/Translation.h"
#include "game/ui/boosters/BoosterCell.h"
#include "game/utils/GameUtils.h"
#include "game/utils/KUtils.h"

namespace game {

void ExchangeCell::SetModel(ExchangeModel& model) {
    exchangeModel = &model;
    UpdateView();
}

void ExchangeCell::UpdateView() {
    if (!exchangeModel || !exchangeModel->exchangeData) return;
    const ExchangeData& data = *exchangeModel->exchangeData;
    if (uiSprite && pictures) {
        if (auto picture = pictures(data.uiSprite)) KUtils::SetSpriteIn(*uiSprite, picture);
    }
    if (nameLabel && scene()) nameLabel->text = data.TranslateName(scene()->Singleton<Translation>());
    if (priceLabel) priceLabel->text = BoosterCell::PlainNumber(exchangeModel->BuyValue());
    if (coinsLabel) coinsLabel->text = GameUtils::FormatPrice(exchangeModel->SellValue(), true);
}

}  // namespace game
