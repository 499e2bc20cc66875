#include "game/ui/shop/ShopPrefabs.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/lists/ListWindowBuilder.h"
#include "game/ui/lists/RowLayout.h"
#include "game/ui/shop/ShopCellView.h"
#include "game/ui/shop/ShopWindow.h"

namespace game {
namespace {

// Wide enough for a price such as 888.88K at the row's price size.
constexpr float kButtonW = 150, kButtonH = 58;

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

}  // namespace

engine::Prefab ShopPrefabs::Window(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<ShopWindow>();
        ListWindowBuilder::Parts parts = ListWindowBuilder::Build(window, pictures, TranslateKey::Cat_shop, {500, 790});
        ui->content = parts.rows;
        ui->scrollList = parts.scrollList;
        window.SetActive(false);
    };
}

engine::Prefab ShopPrefabs::Cell(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& row) {
        row.editRect() = engine::RectTransform::At({0.5f, 1}, {440, ROW_HEIGHT}, {}, {0.5f, 1});
        RowLayout::Background(row, pictures);
        auto* cell = row.AddComponent<ShopCellView>();
        cell->pictures = pictures;
        for (int r = 0; r < 5; ++r) cell->roomIcons.push_back(ControlPrefabs::Get(pictures, "room_icon_" + std::to_string(r)));

        cell->uiSprite = ControlPrefabs::Picture(row, "Icon", pictures, "", {ShopCellView::ICON_BOX, ShopCellView::ICON_BOX}, {});
        cell->uiSprite->node()->editRect() = RowLayout::Left(8, ROW_HEIGHT / 2 - 4, {ShopCellView::ICON_BOX, ShopCellView::ICON_BOX});
        cell->roomIcon = ControlPrefabs::Picture(row, "RoomIcon", pictures, "", {ShopCellView::ROOM_ICON_BOX, ShopCellView::ROOM_ICON_BOX}, {});
        cell->roomIcon->node()->editRect() =
            RowLayout::Left(6, ROW_HEIGHT - 26, {ShopCellView::ROOM_ICON_BOX, ShopCellView::ROOM_ICON_BOX});

        const float textLeft = 8 + ShopCellView::ICON_BOX + 6, textRight = kButtonW + 16;
        cell->nameText = RowLayout::LeftLabel(row, "KindName", RowLayout::Span(textLeft, textRight, 10, 62), 23, Dark(), true);
        cell->coinPerSecondText =
            RowLayout::LeftLabel(row, "Income", RowLayout::Span(textLeft, textRight, 74, 30), 21, engine::Color::Rgb(0x2f8a2a), true);
        cell->coinPerSecondText->wrap = false;
        RowLayout::Fit(*cell->nameText, 15);
        RowLayout::Fit(*cell->coinPerSecondText, 14);
        cell->purchaseText = RowLayout::LeftLabel(row, "Purchased", RowLayout::Span(textLeft, textRight, 106, 30), 19, Dark());
        cell->purchaseText->wrap = false;
        RowLayout::Fit(*cell->purchaseText, 13);

        cell->coinButton = RowLayout::PriceButton(row, "CoinButton", pictures, "button_green", "icon_coins",
                                                  RowLayout::Right(10, 42, {kButtonW, kButtonH}), 22);
        cell->coinButtonText = cell->coinButton->buttonText();
        cell->gemButton = RowLayout::PriceButton(row, "GemButton", pictures, "button_purple", "icon_gems",
                                                 RowLayout::Right(10, 108, {kButtonW, kButtonH}), 22);
        cell->gemButtonText = cell->gemButton->buttonText();
        cell->freeBtn = ControlPrefabs::Button(row, "FreeButton", pictures, "button_orange", {kButtonW, kButtonH}, {});
        cell->freeBtn->node()->editRect() = RowLayout::Right(10, 108, {kButtonW, kButtonH});
        ControlPrefabs::Picture(*cell->freeBtn->node(), "FreeButtonIcon", pictures, "icon_video", {44, 44}, {0, 2});
        cell->freeBtn->node()->SetActive(false);

        cell->alarmUi = ControlPrefabs::Badge(row, pictures, 38);
    };
}

}  // namespace game
