#include "game/ui/boosters/BoosterCell.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/models/BoosterModel.h"
#include "game/services/Translation.h"
#include "game/utils/KUtils.h"

namespace game {

// Six significant digits are kept and trailing zeros dropped, so 12.3456789 gives "12.3457".
std::string BoosterCell::PlainNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

void BoosterCell::SetModel(BoosterModel& model) {
    boosterModel = &model;
    UpdateView();
}

void BoosterCell::UpdateView() {
    if (!boosterModel || !boosterModel->boosterData) return;
    const BoosterData& data = *boosterModel->boosterData;
    if (uiSprite && pictures) {
        if (auto picture = pictures(data.uiSprite)) KUtils::SetSpriteIn(*uiSprite, picture);
    }
    const Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
    if (translation) {
        if (nameLabel) nameLabel->text = data.TranslateName(*translation);
        if (descriptionLabel) descriptionLabel->text = data.TranslateDescription(*translation);
        if (timeLabel)
            timeLabel->text = Translation::Format(translation->Get(TranslateKey::Hours_count), PlainNumber(data.duration));
    }
    if (priceLabel) priceLabel->text = PlainNumber(data.price);
    if (buyButton) buyButton->node()->SetActive(!boosterModel->InWork());
}

}  // namespace game
