#include "game/ui/windows/WindowPrefabs.h"

#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/ArtLibrary.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/lists/FontRoles.h"
#include "game/ui/windows/NewAnimalWindow.h"

namespace game {
namespace {

using engine::Vec2;
constexpr float kSpinSeconds = 1.6f;

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

// Goes through Hide where there is a component, because a window class may override it, as
// NewAnimalWIndow does. A node without one is just switched off.
void HideWindowOf(engine::Node& window) {
    if (auto* ui = window.GetComponent<UIObject>())
        ui->Hide();
    else
        window.SetActive(false);
}

engine::AnimationClip SpinClip(const PictureLookup& pictures) {
    engine::AnimationClip clip;
    clip.name = game::NewAnimalWindow::SPIN_ANIMATION;
    clip.duration = kSpinSeconds;
    int frames = ArtLibrary::FrameCount(clip.name);
    for (int i = 0; i < frames; ++i)
        if (auto pic = ControlPrefabs::Get(pictures, ArtLibrary::FrameName(clip.name, i))) clip.frames.push_back(pic);
    // A gentle breath on top of the turning glow.
    clip.scale.Add(0, {1, 1}).Add(0.5f, {1.06f, 1.06f}, engine::Ease::InOutSine).Add(1, {1, 1}, engine::Ease::InOutSine);
    return clip;
}

}  // namespace

WindowPrefabs::Frame WindowPrefabs::BuildFrame(engine::Node& window, const PictureLookup& pictures, TranslateKey title,
                                               Vec2 panelSize, bool closable) {
    Frame frame;
    window.editRect() = engine::RectTransform::Stretch();
    window.AddComponent<FontRoles>();

    engine::Node* shade = window.AddChild("Shade");
    shade->editRect() = engine::RectTransform::Stretch();
    auto* shadeImage = shade->AddComponent<engine::Image>();
    shadeImage->color = {0.05f, 0.03f, 0.1f, 0.62f};
    shadeImage->raycastTarget = true;  // the field below takes no taps while a window is open
    if (closable) {
        auto* shadeButton = shade->AddComponent<engine::Button>();
        shadeButton->setTransition(engine::Selectable::Transition::None);
        shadeButton->onClick.AddPersistentListener([&window] { HideWindowOf(window); });
    }

    engine::Image* panel = ControlPrefabs::Picture(window, "Panel", pictures, "panel", panelSize, {0, -10});
    panel->raycastTarget = true;
    if (!panel->sprite) panel->color = engine::Color::Rgb(0xfff3dc);
    frame.panel = panel->node();

    engine::Image* ribbon =
        ControlPrefabs::Picture(*frame.panel, "Title", pictures, "panel_title", {panelSize.x * 0.86f, 92}, {0, 6}, {0.5f, 1});
    if (!ribbon->sprite) ribbon->color = engine::Color::Rgb(0xe8604c);
    frame.title = ControlPrefabs::OutlinedLabel(*ribbon->node(), "TitleLabel", {panelSize.x * 0.74f, 80}, {0, 4}, 34, title);
    frame.title->wrap = false;

    if (closable) {
        KButton* close = ControlPrefabs::Button(*frame.panel, "CloseButton", pictures, "button_close", {72, 72}, {-18, -18},
                                                {}, {1, 1});
        frame.closeButton = close->button();
        frame.closeButton->onClick.AddPersistentListener([&window] { HideWindowOf(window); });
    }

    frame.content = frame.panel->AddChild("Content");
    frame.content->editRect() = engine::RectTransform::Stretch(32, 32, 32, 72);
    return frame;
}

engine::Prefab WindowPrefabs::FullRoomWindow(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        window.AddComponent<UIObject>();
        Frame frame = BuildFrame(window, pictures, TranslateKey::Not_enough_space, {480, 480});
        // The text's two lines: "Not enough space!" on the ribbon, the count "16/16" under the
        // box, each at its role's size.
        frame.title->node()->GetComponent<TranslateText>()->setLine(1);
        // The longest line wants the ribbon's whole face, left of the close button.
        frame.title->node()->editRect().sizeDelta.x = 380;
        frame.title->node()->editRect().anchoredPosition.x = -16;
        // Stacked from the top, each clear of the next.
        ControlPrefabs::Picture(*frame.content, "Icon", pictures, "icon_cat_box", {100, 100}, {0, -20}, {0.5f, 1});
        engine::Text* count =
            ControlPrefabs::Label(*frame.content, "Count", {200, 44}, {0, -124}, 32, Dark(), TranslateKey::Not_enough_space,
                                  {0.5f, 1});
        count->bold = true;
        count->node()->GetComponent<TranslateText>()->setLine(0);
        count->node()->editRect().pivot = {0.5f, 1};
        engine::Text* message = ControlPrefabs::Label(*frame.content, "Message", {390, 72}, {0, -174}, 28, Dark(),
                                                      TranslateKey::Can_be_no_more_16_creatures, {0.5f, 1});
        message->bold = true;
        engine::Text* hint = ControlPrefabs::Label(*frame.content, "Hint", {390, 88}, {0, -252}, 22, Dark(),
                                                   TranslateKey::Mix_identical_creatures, {0.5f, 1});
        for (engine::Node* n : {message->node(), hint->node()}) n->editRect().pivot = {0.5f, 1};
        window.SetActive(false);
    };
}

engine::Prefab WindowPrefabs::NewAnimalWindow(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<game::NewAnimalWindow>();
        ui->pictures = pictures;
        Frame frame = BuildFrame(window, pictures, TranslateKey::Opened_new_cat, {500, 640}, false);

        engine::Image* spin = ControlPrefabs::Picture(*frame.content, "Spin", pictures, "", {400, 400}, {0, 50});
        spin->preserveAspect = true;
        spin->color = engine::Color::White();
        auto* player = spin->node()->AddComponent<engine::AnimationPlayer>();
        player->AddClip(SpinClip(pictures));
        player->onFrame = [spin](const engine::PicturePtr& pic) { spin->sprite = pic; };
        if (!spin->sprite) {
            spin->sprite = ControlPrefabs::Get(pictures, ArtLibrary::FrameName(game::NewAnimalWindow::SPIN_ANIMATION, 0));
            if (!spin->sprite) spin->color = engine::Color::Clear();
        }
        ui->_newCatAnimation = player;

        engine::Node* iconNode = frame.content->AddChild("Icon");
        iconNode->editRect() = engine::RectTransform::At({0.5f, 0.5f}, {game::NewAnimalWindow::ICON_SIZE, game::NewAnimalWindow::ICON_SIZE}, {0, 50});
        ui->icon = iconNode->AddComponent<engine::Image>();
        ui->icon->raycastTarget = false;

        ui->nameLabel = ControlPrefabs::Label(*frame.content, "Name", {436, 60}, {0, 126}, 34, Dark(), TranslateKey::EMPTY,
                                              {0.5f, 0});
        ui->nameLabel->bold = true;

        KButton* reward = ControlPrefabs::Button(*frame.content, "RewardButton", pictures, "button_green", {260, 92},
                                                 {0, 46}, {}, {0.5f, 0});
        ui->rewardBtn = reward->button();
        ui->rewardLabel = reward->buttonText();
        ui->rewardLabel->node()->editRect().sizeDelta = {150, 80};
        ui->rewardLabel->node()->editRect().anchoredPosition = {-28, 2};
        ui->rewardLabel->fontSize = 40;
        ControlPrefabs::Picture(*reward->node(), "RewardIcon", pictures, "icon_gems", {64, 64}, {66, 2});
        // The scene's part of the reward button: taking the reward closes the window.
        ui->rewardBtn->onClick.AddPersistentListener([ui] { ui->Hide(); });
        window.SetActive(false);
    };
}

engine::Prefab WindowPrefabs::DialogWindow(PictureLookup pictures, TranslateKey title) {
    return [pictures = std::move(pictures), title](engine::Node& window) {
        auto* ui = window.AddComponent<game::DialogWindow>();
        Frame frame = BuildFrame(window, pictures, title, {470, 520});
        if (title == TranslateKey::EMPTY) frame.panel->FindPath("Title")->SetActive(false);
        ui->icon = ControlPrefabs::Picture(*frame.content, "Icon", pictures, "", {160, 160}, {0, -100}, {0.5f, 1});
        ui->aboutLabel = ControlPrefabs::Label(*frame.content, "About", {400, 130}, {0, 20}, 28, Dark());
        KButton* get = ControlPrefabs::Button(*frame.content, "GetButton", pictures, "button_green", {240, 88}, {0, 50},
                                              {}, {0.5f, 0});
        ControlPrefabs::Picture(*get->node(), "GetIcon", pictures, "icon_video", {56, 56}, {0, 2});
        ui->getButton = get->button();
        window.SetActive(false);
    };
}

engine::Prefab WindowPrefabs::GroupLabel(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& row) {
        row.editRect().sizeDelta = {480, 64};
        engine::Image* back = ControlPrefabs::Picture(row, "Back", pictures, "panel_title", {420, 60});
        if (!back->sprite) back->color = engine::Color::Rgb(0xe8604c);
        engine::Text* label = ControlPrefabs::OutlinedLabel(row, "Label", {400, 56}, {0, 2}, 28);
        label->node()->AddComponent<TranslateText>();
    };
}

}  // namespace game
