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
    Translation* translation = scene() ? scene()->Singleton<Translation>() : nullptr;
    if (nameText) nameText->text = translation ? data.TranslateName(*translation) : data.name;
    if (valueText) valueText->text = SetValueText();
    if (descriptionLabel) descriptionLabel->text = translation ? data.TranslateDescription(*translation) : std::string();
    UpdateButton();
    if (alarmUi) alarmUi->SetIsActive(!upgradeModel->IsOpen());
}

std::string UpgradeCellView::SetValueText() const {
    if (!upgradeModel) return {};
    if (!upgradeModel->IsOpen()) {
        Translation* translation = scene() ? scene()->Singleton<Translation>() : nullptr;
        return translation ? translation->Get(TranslateKey::Not_bought) : std::string("Not bought");
    }
    if (upgradeModel->IsMaxLevel()) return upgradeModel->GetStringValue();
    return upgradeModel->GetUpgradeStringValue();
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
    if (buyButton) buyButton->RemoveAllListeners();
    if (alarmUi) alarmUi->SetIsActive(false);
}

}  // namespace game
