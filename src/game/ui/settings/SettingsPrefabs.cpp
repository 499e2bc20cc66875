#include "game/ui/settings/SettingsPrefabs.h"

#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/settings/GameVersion.h"
#include "game/ui/settings/PrivacyWindow.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace game {
namespace {

using engine::Vec2;

// Narrow enough for the narrowest phone screen (a 443-unit wide canvas).
constexpr float kPanelWidth = 400;
// Leaves 32 units free on each side of the panel: 400 - 64 = 336.
constexpr float kRowWidth = kPanelWidth - 64;

engine::Color Dark() { return engine::Color::Rgb(ControlPrefabs::TEXT_DARK); }

// A row of the settings: icon, label, and a switch at the right end.
struct SwitchRow {
    // Carries the two components of a built row back to the window builder, which stores them in
    // SettingsWindow's fields.
    engine::Toggle* toggle = nullptr;
    engine::Text* state = nullptr;
};

SwitchRow AddSwitchRow(engine::Node& content, const PictureLookup& pictures, const std::string& name,
                       const std::string& icon, TranslateKey key, float y) {
    engine::Node* row = content.AddChild(name + "Row");
    row->editRect() = engine::RectTransform::At({0.5f, 1}, {kRowWidth, 76}, {0, y});
    ControlPrefabs::Picture(*row, name + "Icon", pictures, icon, {48, 48}, {24, 0}, {0, 0.5f});
    constexpr float kSwitchWidth = 100, kLabelLeft = 56;
    const float labelWidth = kRowWidth - kLabelLeft - kSwitchWidth - 6;
    engine::Text* label =
        ControlPrefabs::Label(*row, name + "Label", {labelWidth, 72}, {kLabelLeft + labelWidth / 2, 0}, 21, Dark(), key, {0, 0.5f});
    label->bold = true;
    label->alignment = engine::TextAlign::Left;

    engine::Image* back = ControlPrefabs::Picture(*row, name + "Toggle", pictures, "toggle_off", {kSwitchWidth, 54},
                                                  {-kSwitchWidth / 2, 0}, {1, 0.5f});
    back->raycastTarget = true;
    engine::Node* toggleNode = back->node();
    engine::Image* on = ControlPrefabs::Picture(*toggleNode, "On", pictures, "toggle_on", {kSwitchWidth, 54});
    on->node()->editRect() = engine::RectTransform::Stretch();
    SwitchRow out;
    out.toggle = toggleNode->AddComponent<engine::Toggle>();
    out.toggle->setGraphic(on);
    out.state = ControlPrefabs::OutlinedLabel(*toggleNode, "State", {60, 36}, {0, 1}, 16);
    out.state->wrap = false;
    return out;
}

// The button is made with an empty caption, and the TranslateText component supplies the words for
// the key. Use this for captions that follow the language; a fixed caption goes straight to
// ControlPrefabs::Button.
KButton* TextButton(engine::Node& parent, const std::string& name, const PictureLookup& pictures, const std::string& face,
                    Vec2 size, Vec2 position, TranslateKey key, float fontSize, Vec2 anchor = {0.5f, 0.5f}) {
    KButton* b = ControlPrefabs::Button(parent, name, pictures, face, size, position, {}, anchor);
    engine::Text* label = b->buttonText();
    label->fontSize = fontSize;
    label->node()->AddComponent<TranslateText>(key);
    return b;
}

}  // namespace

engine::Prefab SettingsPrefabs::SettingsWindow(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<game::SettingsWindow>();
        WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, TranslateKey::Options, {kPanelWidth, 660});
        // Clear of the close button at the panel's corner.
        frame.title->node()->editRect().sizeDelta.x = 270;
        engine::Node& content = *frame.content;

        SwitchRow music = AddSwitchRow(content, pictures, "Music", "icon_music", TranslateKey::Music, -40);
        SwitchRow audio = AddSwitchRow(content, pictures, "Audio", "icon_sound", TranslateKey::Audio_effects, -124);
        SwitchRow notes = AddSwitchRow(content, pictures, "Notification", "icon_bell", TranslateKey::Notification, -208);
        ui->musicCheckBox = music.toggle, ui->musicState = music.state;
        ui->audioCheckBox = audio.toggle, ui->audioState = audio.state;
        ui->notificationCheckBox = notes.toggle, ui->notificationState = notes.state;
        ui->BindSwitches();

        engine::Node* language = content.AddChild("LanguageRow");
        language->editRect() = engine::RectTransform::At({0.5f, 1}, {kRowWidth, 64}, {0, -290});
        ControlPrefabs::Picture(*language, "LanguageIcon", pictures, "icon_language", {48, 48}, {24, 0}, {0, 0.5f});
        engine::Text* languageLabel = ControlPrefabs::Label(*language, "LanguageLabel", {kRowWidth - 62, 60},
                                                            {56 + (kRowWidth - 62) / 2, 0}, 21, Dark(), TranslateKey::Language,
                                                            {0, 0.5f});
        languageLabel->bold = true;
        languageLabel->alignment = engine::TextAlign::Left;
        // Each language is named in itself, so a player lost in the other one finds the way back.
        KButton* ru = ControlPrefabs::Button(content, "RuButton", pictures, "button_blue", {160, 60}, {-84, -364}, "Русский",
                                             {0.5f, 1});
        KButton* en = ControlPrefabs::Button(content, "EnButton", pictures, "button_blue", {160, 60}, {84, -364}, "English",
                                             {0.5f, 1});
        ru->buttonText()->fontSize = en->buttonText()->fontSize = 22;
        ui->ruFace = ru->node()->GetComponent<engine::Image>();
        ui->enFace = en->node()->GetComponent<engine::Image>();
        ui->selectedFace = ControlPrefabs::Get(pictures, "button_green");
        ui->otherFace = ControlPrefabs::Get(pictures, "button_grey");

        KButton* like = TextButton(content, "LikeButton", pictures, "button_orange", {164, 74}, {-84, -462}, TranslateKey::Like,
                                   21, {0.5f, 1});
        KButton* more = TextButton(content, "MoreButton", pictures, "button_purple", {164, 74}, {84, -462}, TranslateKey::More,
                                   21, {0.5f, 1});
        for (KButton* b : {like, more}) {
            engine::Text* label = b->buttonText();
            label->node()->editRect().sizeDelta = {122, 66};
            label->node()->editRect().anchoredPosition = {22, 2};
        }
        ControlPrefabs::Picture(*like->node(), "LikeIcon", pictures, "icon_like", {42, 42}, {-59, 2});
        ControlPrefabs::Picture(*more->node(), "MoreIcon", pictures, "icon_games", {42, 42}, {-59, 2});

        engine::Text* version = ControlPrefabs::Label(content, "VersionLabel", {kRowWidth, 36}, {0, 22}, 20,
                                                      engine::Color::Rgb(0x8a6f5a), TranslateKey::EMPTY, {0.5f, 0});
        version->node()->AddComponent<GameVersion>()->versionLabel = version;
        window.SetActive(false);
    };
}

engine::Prefab SettingsPrefabs::RateUsWindow(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        // A plain UIObject is enough here, since the window keeps no state of its own. The Yes and
        // No buttons get no listeners from this builder and are reached by their node names.
        window.AddComponent<UIObject>();
        WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, TranslateKey::Like, {kPanelWidth, 560}, false);
        engine::Node& content = *frame.content;
        ControlPrefabs::Picture(content, "RateCat", pictures, "cat_p0_k5", {180, 180}, {0, -110}, {0.5f, 1});
        ControlPrefabs::Picture(content, "RateHeart", pictures, "icon_heart", {72, 72}, {78, -66}, {0.5f, 1});
        engine::Text* question = ControlPrefabs::Label(content, "RateText", {kRowWidth, 96}, {0, -262}, 32, Dark(),
                                                       TranslateKey::Like_our_cats, {0.5f, 1});
        question->bold = true;
        // The two answers fill the row exactly: 160 wide at -88 and 88, they run from -168 to -8
        // and from 8 to 168, which is 336 in all.
        TextButton(content, "RateYesButton", pictures, "button_green", {160, 80}, {-88, 48}, TranslateKey::Yes, 34, {0.5f, 0});
        TextButton(content, "RateNoButton", pictures, "button_grey", {160, 80}, {88, 48}, TranslateKey::No, 34, {0.5f, 0});
        window.SetActive(false);
    };
}

engine::Prefab SettingsPrefabs::PrivacyWindow(PictureLookup pictures, GameManager& gameManager) {
    return [pictures = std::move(pictures), &gameManager](engine::Node& window) {
        auto* ui = window.AddComponent<game::PrivacyWindow>(gameManager);
        WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, TranslateKey::EMPTY, {kPanelWidth, 760}, false);
        frame.panel->FindPath("Title")->SetActive(false);
        frame.content->editRect() = engine::RectTransform::Stretch(32, 32, 32, 32);
        engine::Node& content = *frame.content;
        ControlPrefabs::Picture(content, "PrivacyIcon", pictures, "icon_privacy", {96, 96}, {0, -52}, {0.5f, 1});
        engine::Text* text = ControlPrefabs::Label(content, "PrivacyText", {kRowWidth, 380}, {0, -300}, 19, Dark(),
                                                   TranslateKey::Privacy_text, {0.5f, 1});
        text->verticalAlignment = engine::TextVAlign::Top;
        // At the buttons' size: the Russian label takes two lines.
        ui->_urlButton = TextButton(content, "PolicyButton", pictures, "button_blue", {kRowWidth, 72}, {0, 136},
                                    TranslateKey::PrivacyButton, 21, {0.5f, 0});
        ui->_urlButton->buttonText()->wrap = true;
        ui->_acceptButton =
            TextButton(content, "AcceptButton", pictures, "button_green", {240, 84}, {0, 46}, TranslateKey::Accept, 34, {0.5f, 0});
    };
}

engine::Prefab SettingsPrefabs::LinkDialog(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        WindowPrefabs::DialogWindow(pictures, TranslateKey::Like)(window);
        window.FindPath("Panel")->editRect().sizeDelta = {kPanelWidth, 480};
        engine::Node* content = window.FindPath("Panel/Content");
        engine::Node* icon = content->FindPath("Icon");
        icon->setName("LinkIcon");
        icon->editRect().sizeDelta = {130, 130};
        icon->editRect().anchoredPosition.y = -90;
        engine::Node* about = content->FindPath("About");
        about->setName("LinkText");
        about->editRect().sizeDelta = {kRowWidth, 110};
        about->editRect().anchoredPosition.y = -30;
        if (auto* text = about->GetComponent<engine::Text>()) text->bold = true;
        engine::Node* yes = content->FindPath("GetButton");
        yes->setName("LinkYesButton");
        // A plain "Yes": this dialog confirms a link, it does not play a video.
        if (engine::Node* icon = yes->FindPath("GetIcon")) icon->SetActive(false);
        if (engine::Node* label = yes->FindPath("GetButtonLabel")) {
            label->setName("LinkYesButtonLabel");
            label->GetComponent<engine::Text>()->fontSize = 34;
            label->AddComponent<TranslateText>(TranslateKey::Yes);
        }
    };
}

}  // namespace game
