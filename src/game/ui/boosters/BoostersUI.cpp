#include "game/ui/boosters/BoostersUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/services/TranslateKey.h"
#include "game/ui/boosters/BoosterCell.h"
#include "game/ui/boosters/BoosterLabel.h"
#include "game/ui/boosters/BoostersWindow.h"
#include "game/ui/boosters/ExchangeCell.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace game {
namespace {

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

// Takes the top left corner and turns it into the centre that Label expects, with y negative going
// down from the row's top. A size of 236 by 56 at (106, -10) gives a centre of (224, -38).
engine::Text* LeftLabel(engine::Node& row, const std::string& name, engine::Vec2 size, engine::Vec2 topLeft, float fontSize) {
    engine::Text* text = ControlPrefabs::Label(row, name, size, {topLeft.x + size.x / 2, topLeft.y - size.y / 2}, fontSize,
                                               Dark(), TranslateKey::EMPTY, {0, 1});
    text->alignment = engine::TextAlign::Left;
    return text;
}

// A gem price on a green button at the row's lower right corner.
engine::Button* BuyButton(engine::Node& row, const PictureLookup& pictures, engine::Text** price) {
    KButton* buy = ControlPrefabs::Button(row, "BuyButton", pictures, "button_green", {112, 64}, {-70, 42}, "", {1, 0});
    *price = buy->buttonText();
    // Three digits beside the gem, a little air on either side.
    (*price)->node()->editRect().sizeDelta = {66, 56};
    (*price)->node()->editRect().anchoredPosition = {-15, 2};
    (*price)->fontSize = 22;
    (*price)->alignment = engine::TextAlign::Right;
    ControlPrefabs::Picture(*buy->node(), "Gem", pictures, "icon_gems", {32, 32}, {34, 2});
    return buy->button();
}

}  // namespace

BoosterLabel* BoostersUI::AddLabel(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                   const std::string& icon, const engine::RectTransform& rect) {
    engine::Node* node = parent.AddChild(name);
    node->editRect() = rect;
    auto* back = node->AddComponent<engine::Image>();
    back->sprite = ControlPrefabs::Get(pictures, "popup_back");
    if (back->sprite) {
        back->type = engine::Image::Type::Sliced;
        back->border = {27, 27, 27, 27};
    } else {
        back->color = {0.1f, 0.06f, 0.2f, 0.7f};
    }
    back->raycastTarget = false;
    const float h = rect.sizeDelta.y;
    engine::Image* iconImage =
        ControlPrefabs::Picture(*node, name + "Icon", pictures, icon, {h + 4, h + 4}, {h * 0.5f, 0}, {0, 0.5f});
    iconImage->raycastTarget = false;
    iconImage->preserveAspect = true;
    auto* label = node->AddComponent<BoosterLabel>();
    label->timeLabel = ControlPrefabs::OutlinedLabel(*node, name + "Text", {rect.sizeDelta.x - h - 8, h}, {h * 0.5f + 2, 0},
                                                     h * 0.52f);
    label->timeLabel->wrap = false;
    label->timeLabel->text = "00:00:00";
    node->SetActive(false);
    return label;
}

engine::Prefab BoostersUI::Window(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<BoostersWindow>();
        WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, TranslateKey::Boosters, {420, 800});
        engine::Node* list = frame.content->AddChild("BoosterList");
        list->editRect() = engine::RectTransform::Stretch(0, 0, 0, 0);
        list->AddComponent<engine::Mask>();
        ui->scrollList = list->AddComponent<engine::ScrollRect>();
        engine::Node* content = list->AddChild("BoosterListContent");
        content->editRect().anchorMin = {0, 1};
        content->editRect().anchorMax = {1, 1};
        content->editRect().pivot = {0.5f, 1};
        content->editRect().sizeDelta = {0, 0};
        auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
        layout->childControlWidth = true;
        layout->spacing = 10;
        layout->padding.bottom = 10;
        ui->scrollList->setContent(content);
        ui->content = content;
        window.SetActive(false);
    };
}

engine::Prefab BoostersUI::BoosterCellTemplate(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& row) {
        constexpr float h = 184;
        row.editRect().sizeDelta = {ROW_WIDTH, h};
        auto* back = row.AddComponent<engine::Image>();
        back->sprite = ControlPrefabs::Get(pictures, "cell");
        back->type = engine::Image::Type::Sliced;
        back->border = {40, 40, 40, 40};
        auto* cell = row.AddComponent<BoosterCell>();
        cell->pictures = pictures;
        cell->uiSprite = ControlPrefabs::Picture(row, "Icon", pictures, "", {84, 84}, {56, -62}, {0, 1});
        cell->uiSprite->preserveAspect = true;
        // Names and descriptions get two lines each: the Russian ones are long.
        cell->nameLabel = LeftLabel(row, "Name", {236, 56}, {106, -10}, 22);
        cell->nameLabel->bold = true;
        cell->descriptionLabel = LeftLabel(row, "Description", {236, 50}, {106, -66}, 16);
        ControlPrefabs::Picture(row, "Clock", pictures, "icon_clock", {32, 32}, {36, 42}, {0, 0});
        cell->timeLabel = LeftLabel(row, "Time", {110, 32}, {56, -(h - 58)}, 20);
        cell->timeLabel->bold = true;
        cell->buyButton = BuyButton(row, pictures, &cell->priceLabel);
    };
}

engine::Prefab BoostersUI::ExchangeCellTemplate(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& row) {
        constexpr float h = 132;
        row.editRect().sizeDelta = {ROW_WIDTH, h};
        auto* back = row.AddComponent<engine::Image>();
        back->sprite = ControlPrefabs::Get(pictures, "cell");
        back->type = engine::Image::Type::Sliced;
        back->border = {40, 40, 40, 40};
        auto* cell = row.AddComponent<ExchangeCell>();
        cell->pictures = pictures;
        cell->uiSprite = ControlPrefabs::Picture(row, "Icon", pictures, "", {84, 84}, {56, 0}, {0, 0.5f});
        cell->uiSprite->preserveAspect = true;
        cell->nameLabel = LeftLabel(row, "Name", {236, 56}, {106, -8}, 22);
        cell->nameLabel->bold = true;
        ControlPrefabs::Picture(row, "CoinIcon", pictures, "icon_coins", {30, 30}, {120, 42}, {0, 0});
        // Up to the buy button's edge: "888.8K" fits.
        cell->coinsLabel = LeftLabel(row, "Coins", {92, 40}, {137, -(h - 62)}, 20);
        cell->coinsLabel->bold = true;
        cell->coinsLabel->wrap = false;
        cell->buyButton = BuyButton(row, pictures, &cell->priceLabel);
    };
}

}  // namespace game
