#include "game/ui/achievements/AchievementPrefabs.h"

#include <utility>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screen/MainScreen.h"
#include "game/services/TranslateText.h"
#include "game/ui/achievements/AchievementButton.h"
#include "game/ui/achievements/AchievementCell.h"
#include "game/ui/achievements/AchievementWindow.h"
#include "game/ui/achievements/StarsHolder.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/KSlider.h"
#include "game/ui/lists/ListWindowBuilder.h"
#include "game/ui/lists/RowLayout.h"

namespace game {
namespace {

constexpr float kButtonW = 116, kButtonH = 52;

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

}  // namespace

engine::Prefab AchievementPrefabs::Window(PictureLookup pictures) {
    // The function owns its copy of the picture lookup, so it can run long after this call has
    // returned, and more than once.
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<AchievementWindow>();
        ListWindowBuilder::Parts parts =
            ListWindowBuilder::Build(window, pictures, TranslateKey::Achievements, {500, 790}, 10);
        ui->content = parts.rows;
        ui->scrollList = parts.scrollList;
        // The window starts hidden and has to be activated by whoever opens it.
        window.SetActive(false);
    };
}

engine::Prefab AchievementPrefabs::Cell(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& row) {
        row.editRect() = engine::RectTransform::At({0.5f, 1}, {440, ROW_HEIGHT}, {}, {0.5f, 1});
        RowLayout::Background(row, pictures);
        auto* cell = row.AddComponent<AchievementCell>();
        cell->pictures = pictures;

        const float back = 96, icon = AchievementCell::ICON_BOX;
        cell->iconBack = ControlPrefabs::Picture(row, "IconBack", pictures, "achieve_back", {back, back}, {});
        cell->iconBack->node()->editRect() = RowLayout::Left(10, 62, {back, back});
        // The medal's light over its grade colour, under the icon.
        ControlPrefabs::Picture(row, "IconShine", pictures, "achieve_shine", {back, back}, {})->node()->editRect() =
            RowLayout::Left(10, 62, {back, back});
        cell->uiSprite = ControlPrefabs::Picture(row, "Icon", pictures, "", {icon, icon}, {});
        cell->uiSprite->node()->editRect() = RowLayout::Left(10 + (back - icon) / 2, 62, {icon, icon});

        // Name and description take the row's whole width; the bar shares the bottom line
        // with the reward button.
        const float textLeft = 10 + back + 10, bottomRight = kButtonW + 18;
        cell->nameLabel = RowLayout::LeftLabel(row, "AchievementName", RowLayout::Span(textLeft, 14, 10, 30), 21, Dark(), true);
        cell->nameLabel->wrap = false;
        RowLayout::Fit(*cell->nameLabel, 14);
        cell->descriptionLabel = RowLayout::LeftLabel(row, "Description", RowLayout::Span(textLeft, 14, 42, 62), 17, Dark());
        cell->descriptionLabel->verticalAlignment = engine::TextVAlign::Top;
        RowLayout::Fit(*cell->descriptionLabel, 12);

        cell->progressSlider = ControlPrefabs::Slider(row, "Progress", pictures, {200, 30}, {}, true);
        cell->progressSlider->node()->editRect() = RowLayout::Span(textLeft, bottomRight, ROW_HEIGHT - 44, 30);
        cell->progressSlider->sliderText->fontSize = 18;
        RowLayout::Fit(*cell->progressSlider->sliderText, 11);

        cell->rewardButton = RowLayout::PriceButton(row, "RewardButton", pictures, "button_green", "icon_gems",
                                                    RowLayout::Right(12, ROW_HEIGHT - 30, {kButtonW, kButtonH}), 24);
        cell->rewardLabel = cell->rewardButton->buttonText();
        cell->rewardButton->node()->SetActive(false);

        engine::Text* ready = ControlPrefabs::Label(row, "Ready", {kButtonW, 50}, {}, 24, engine::Color::Rgb(0x2f8a2a),
                                                    TranslateKey::Ready);
        ready->node()->editRect() = RowLayout::Right(12, ROW_HEIGHT - 30, {kButtonW, 50});
        RowLayout::Fit(*ready, 14);
        ready->bold = true;
        ready->wrap = false;
        cell->readyLabel = ready->node();
        cell->readyLabel->SetActive(false);
    };
}

AchievementButton* AchievementPrefabs::DecorateButton(const MainScreen& screen, const PictureLookup& pictures) {
    const MainScreen::FeatureButton& fb = screen.feature(MainScreen::Feature::Achievements);
    if (!fb.node) return nullptr;
    auto* button = fb.node->AddComponent<AchievementButton>();
    button->alarm = fb.alarm;
    engine::Node* holder = fb.node->AddChild("AchievementStars");
    const float star = 26;
    holder->editRect() = engine::RectTransform::At({0.5f, 0}, {star * STAR_COUNT, star}, {0, 2});
    for (int i = 0; i < STAR_COUNT; ++i) {
        engine::Image* image = ControlPrefabs::Picture(*holder, "Star" + std::to_string(i), pictures, "icon_star",
                                                       {star, star}, {star * (static_cast<float>(i) + 0.5f), 0}, {0, 0.5f});
        image->node()->SetActive(false);
    }
    // The stars shown stand centred under the button, however many there are.
    auto* row = holder->AddComponent<engine::HorizontalLayoutGroup>();
    row->fitContent = false;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    button->stars = holder->AddComponent<StarsHolder>();
    return button;
}

}  // namespace game
