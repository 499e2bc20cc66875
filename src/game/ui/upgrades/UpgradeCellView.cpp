#include "game/ui/upgrades/UpgradeCellView.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/UpgradeData.h"
#include "game/models/UpgradeModel.h"
#include "game/services/Translation.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/KButton.h"
#include "game/utils/GameUtils.h"
#include "game/utils/KUtils.h"

namespace game {

void UpgradeCellView::SetItem(UpgradeModel& model) {
    upgradeModel = &model;
    UpdateView();
}

void UpgradeCellView::UpdateView() {
    if (!upgradeModel || !upgradeModel->upgradeData) return;
    const UpgradeData& data = *upgradeModel->upgradeData;
    if (uiSprite) KUtils::SetSpriteIn(*uiSprite, pictures ? pictures(data.uiSprite) : nullptr, ICON_BOX);
    Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
    if (nameText) nameText->text = translation ? data.TranslateName(*translation) : data.name;
    if (valueText) valueText->text = SetValueText();
    if (descriptionLabel) descriptionLabel->text = translation ? data.TranslateDescription(*translation) : std::string();
    UpdateButton();
    if (alarmUi) alarmUi->SetIsActive(!upgradeModel->IsOpen());
}

namespace {

// The configuration writes units in English; the row shows them in the player's language.
std::string UnitText(const Translation& translation, const std::string& prefix) {
    if (prefix == "s") return translation.Get(TranslateKey::Unit_seconds);
    if (prefix == "h") return translation.Get(TranslateKey::Unit_hours);
    if (prefix == "lvl") return translation.Get(TranslateKey::Unit_level);
    return prefix;
}

}  // namespace

std::string UpgradeCellView::SetValueText() const {
    if (!upgradeModel) return {};
    Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
    if (!upgradeModel->IsOpen())
        return translation ? translation->Get(TranslateKey::Not_bought) : std::string("Not bought");
    if (!translation || !upgradeModel->upgradeData)
        return upgradeModel->IsMaxLevel() ? upgradeModel->GetStringValue() : upgradeModel->GetUpgradeStringValue();
    const std::string unit = UnitText(*translation, upgradeModel->upgradeData->prefix);
    const int level = upgradeModel->level;
    if (upgradeModel->IsMaxLevel()) return upgradeModel->GetStringValue(level, unit);
    return upgradeModel->GetStringValue(level, unit) + " " + translation->Get(TranslateKey::Value_change) + " " +
           upgradeModel->GetStringValue(level + 1, unit);
}

void UpgradeCellView::UpdateButton() {
    if (!upgradeModel || !buyButton) return;
    const bool coins = upgradeModel->GetCurrency().valueType == CurrencyValueType::Coins;
    const bool max = upgradeModel->IsMaxLevel();
    if (auto* face = buyButton->node()->GetComponent<engine::Image>()) face->sprite = coins ? coinBtnSprite : gemBtnSprite;
    if (priceIcon) {
        priceIcon->sprite = coins ? coinIcon : gemIcon;
        priceIcon->node()->SetActive(!max);
    }
    buyButton->SetEnable(!max);
    if (priceLabel) {
        priceLabel->text = max ? MAX_TEXT : GameUtils::FormatPrice(upgradeModel->GetCurrency().value, false);
        auto r = priceLabel->node()->editRect();
        if (!priceRectKnown_) {
            priceRect_ = r;
            priceRectKnown_ = true;
        }
        r = max ? engine::RectTransform::Stretch(8, 4, 8, 4) : priceRect_;
    }
}

void UpgradeCellView::Reset() {
    // Listeners left from the previous upgrade would still fire when the row is used for the next
    // one.
    if (buyButton) buyButton->RemoveAllListeners();
    if (alarmUi) alarmUi->SetIsActive(false);
}

}  // namespace game
