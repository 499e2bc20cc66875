#include "game/ui/upgrades/UpgradePrefabs.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/lists/ListWindowBuilder.h"
#include "game/ui/lists/RowLayout.h"
#include "game/ui/upgrades/UpgradeCellView.h"
#include "game/ui/upgrades/UpgradeWindow.h"

namespace game {
namespace {

constexpr float kButtonW = 124, kButtonH = 60;

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

}  // namespace

engine::Prefab UpgradePrefabs::Window(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<UpgradeWindow>();
        ListWindowBuilder::Parts parts = ListWindowBuilder::Build(window, pictures, TranslateKey::Upgrades, {500, 790});
        // Rows are added under this node, and the scroll list is kept beside it so that code
        // holding the window can reach both.
        ui->content = parts.rows;
        ui->scrollList = parts.scrollList;
        window.SetActive(false);
    };
}

engine::Prefab UpgradePrefabs::Cell(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& row) {
        row.editRect() = engine::RectTransform::At({0.5f, 1}, {440, ROW_HEIGHT}, {}, {0.5f, 1});
        RowLayout::Background(row, pictures);
        auto* cell = row.AddComponent<UpgradeCellView>();
        cell->pictures = pictures;
        const float icon = UpgradeCellView::ICON_BOX;
        cell->uiSprite = ControlPrefabs::Picture(row, "Icon", pictures, "", {icon, icon}, {});
        cell->uiSprite->node()->editRect() = RowLayout::Left(12, 58, {icon, icon});

        const float textLeft = 12 + icon + 8, textRight = kButtonW + 18;
        cell->nameText = RowLayout::LeftLabel(row, "UpgradeName", RowLayout::Span(textLeft, textRight, 8, 50), 23, Dark(), true);
        cell->valueText = RowLayout::LeftLabel(row, "Value", RowLayout::Span(textLeft, textRight, 60, 30), 21,
                                               engine::Color::Rgb(0x2f6fb0), true);
        cell->valueText->wrap = false;
        RowLayout::Fit(*cell->nameText, 13);
        RowLayout::Fit(*cell->valueText, 14);
        cell->descriptionLabel = RowLayout::LeftLabel(row, "Description", RowLayout::Span(12, textRight, 112, 48), 18, Dark());
        cell->descriptionLabel->verticalAlignment = engine::TextVAlign::Top;
        RowLayout::Fit(*cell->descriptionLabel, 13);

        cell->buyButton = RowLayout::PriceButton(row, "BuyButton", pictures, "button_green", "icon_coins",
                                                 RowLayout::Right(12, ROW_HEIGHT / 2, {kButtonW, kButtonH}), 24);
        cell->priceLabel = cell->buyButton->buttonText();
        cell->priceIcon = cell->buyButton->node()->Find("BuyButtonIcon")->GetComponent<engine::Image>();
        cell->coinBtnSprite = ControlPrefabs::Get(pictures, "button_green");
        cell->gemBtnSprite = ControlPrefabs::Get(pictures, "button_purple");
        cell->coinIcon = ControlPrefabs::Get(pictures, "icon_coins");
        cell->gemIcon = ControlPrefabs::Get(pictures, "icon_gems");
        cell->alarmUi = ControlPrefabs::Badge(row, pictures, 38);
    };
}

}  // namespace game
