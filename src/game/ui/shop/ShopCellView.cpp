#include "game/ui/shop/ShopCellView.h"

#include <charconv>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/AnimalData.h"
#include "game/data/BoosterData.h"
#include "game/models/AnimalModel.h"
#include "game/models/BoosterModel.h"
#include "game/services/Translation.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/KButton.h"
#include "game/utils/GameUtils.h"
#include "game/utils/KUtils.h"

namespace game {

// The value is the share of the price still paid, not the cut: 0.75 turns 1000 coins into 750. A
// missing or inactive booster means full price.
double ShopCellView::DiscountFactor(const BoosterModel* booster) {
    if (!booster || !booster->IsActive() || !booster->boosterData) return 1;
    const double v = booster->boosterData->value;
    // A factor outside (0, 1] would make the "discount" free or dearer: ignore it.
    return std::isfinite(v) && v > 0 && v <= 1 ? v : 1;
}

std::string ShopCellView::PlainNumber(double value) {
    if (!std::isfinite(value)) return "0";
    // Below 1e15 a whole number fits a long long exactly, so 40 prints as "40"; a fraction such as
    // 12.5 takes the fixed format below.
    if (std::fabs(value) < 1e15 && value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

// Both are kept as plain pointers, so they must outlive the cell's use of them.
void ShopCellView::SetItem(AnimalModel& model, BoosterModel* booster) {
    animalModel = &model;
    shopBooster = booster;
    UpdateView();
}

void ShopCellView::UpdateView() {
    if (!animalModel || !animalModel->animalData) return;
    const AnimalData& data = *animalModel->animalData;
    if (uiSprite) KUtils::SetSpriteIn(*uiSprite, pictures ? pictures(data.gameSprite) : nullptr, ICON_BOX);
    if (roomIcon) {
        const size_t room = static_cast<size_t>(data.roomIndex);
        KUtils::SetSpriteIn(*roomIcon, room < roomIcons.size() ? roomIcons[room] : nullptr, ROOM_ICON_BOX);
    }
    Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
    if (nameText) nameText->text = translation ? data.TranslateName(*translation) : data.name;
    if (coinPerSecondText)
        coinPerSecondText->text = GameUtils::FormatPrice(animalModel->Income(), true) + " " +
                                  (translation ? translation->Get(TranslateKey::Coins_per_second) : std::string());
    UpdateLabels();
}

void ShopCellView::UpdateLabels() {
    if (!animalModel) return;
    Translation* translation = scene() ? &scene()->Singleton<Translation>() : nullptr;
    if (purchaseText)
        purchaseText->text = (translation ? translation->Get(TranslateKey::Purchased) : std::string("Purchased")) + ": " +
                             std::to_string(animalModel->purchaseCountCoins);
    if (coinButtonText)
        coinButtonText->text =
            GameUtils::FormatPrice(animalModel->GetCoinsCurrency().value * DiscountFactor(shopBooster), true);
    if (gemButtonText) gemButtonText->text = PlainNumber(animalModel->GetGemCurrency().value);
    if (alarmUi) alarmUi->SetIsActive(animalModel->purchaseCountCoins == 0);
}

void ShopCellView::JumpIcon() {
    if (!uiSprite || !scene()) return;
    engine::Node* icon = uiSprite->node();
    engine::Tweens::KillAll(icon);
    if (!iconRestKnown_) {
        iconRestY_ = icon->rect().anchoredPosition.y;
        iconRestKnown_ = true;
    }
    icon->editRect().anchoredPosition.y = iconRestY_;
    engine::Sequence jump = engine::Tweens::MakeSequence(*scene());
    jump.Append(engine::Tweens::AnchorPosY(icon, iconRestY_ + JUMP_HEIGHT, JUMP_TIME))
        .Append(engine::Tweens::AnchorPosY(icon, iconRestY_, JUMP_TIME))
        .SetTarget(icon);
}

void ShopCellView::UpdateAfterBuy() {
    UpdateLabels();
    JumpIcon();
}

// The free and gem buttons share one place in the row, so showing one hides the other.
void ShopCellView::SetFreeMode(bool val) {
    if (freeBtn) {
        freeBtn->SetEnable(val);
        freeBtn->node()->SetActive(val);
    }
    if (gemButton) gemButton->node()->SetActive(!val);
}

void ShopCellView::Reset() {
    for (KButton* b : {coinButton, gemButton, freeBtn})
        if (b) b->RemoveAllListeners();
    if (uiSprite) {
        engine::Tweens::KillAll(uiSprite->node());
        if (iconRestKnown_) uiSprite->node()->editRect().anchoredPosition.y = iconRestY_;
    }
    if (alarmUi) alarmUi->SetIsActive(false);
    SetFreeMode(false);
}

}  // namespace game
