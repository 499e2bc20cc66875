#include "game/ui/piggybank/PiggyBankUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/TranslateKey.h"
#include "game/services/TranslateText.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/piggybank/PiggyBankWindow.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace game {

engine::Prefab PiggyBankUI::Window(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<PiggyBankWindow>();
        WindowPrefabs::Frame frame =
            WindowPrefabs::BuildFrame(window, pictures, TranslateKey::PIGGY_BANK_UPGRADE_NAME, {420, 640});
        const engine::Color dark = engine::Color::Rgb(ControlPrefabs::TEXT_DARK);

        ControlPrefabs::Picture(*frame.content, "Pig", pictures, "piggy_bank_large", {150, 150}, {0, -86}, {0.5f, 1});
        // Three lines of the longest text at this size, clear of the pig and the coins.
        ui->aboutLabel = ControlPrefabs::Label(*frame.content, "About", {360, 96}, {0, -244}, 24, dark, TranslateKey::EMPTY,
                                               {0.5f, 1});
        ui->aboutLabel->bold = true;

        engine::Image* coins = ControlPrefabs::Picture(*frame.content, "Coins", pictures, "popup_back", {290, 70}, {0, -352},
                                                       {0.5f, 1});
        ControlPrefabs::Picture(*coins->node(), "CoinsIcon", pictures, "icon_coins", {62, 62}, {40, 0}, {0, 0.5f});
        ui->coinLabel = ControlPrefabs::OutlinedLabel(*coins->node(), "CoinsLabel", {210, 60}, {28, 2}, 38);
        ui->coinLabel->wrap = false;

        // Doubling for a video on the left, collecting on the right; alone, collecting stands
        // in the middle.
        engine::Node* buttons = frame.content->AddChild("PiggyButtons");
        buttons->editRect() = engine::RectTransform::At({0.5f, 0}, {360, 88}, {0, 56});
        auto* row = buttons->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 12;
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        KButton* twice =
            ControlPrefabs::Button(*buttons, DOUBLE_BUTTON, pictures, "button_purple", {168, 88}, {}, "X2");
        ui->doubleBtn = twice->button();
        ui->doubleBtnLabel = twice->buttonText();
        ui->doubleBtnLabel->fontSize = 32;
        ui->doubleBtnLabel->node()->editRect().sizeDelta = {96, 76};
        ui->doubleBtnLabel->node()->editRect().anchoredPosition = {22, 2};
        ui->doubleBtnLabel->wrap = false;
        ui->doubleBtnIcon =
            ControlPrefabs::Picture(*twice->node(), "PiggyDoubleIcon", pictures, "icon_video", {50, 50}, {-48, 2})->node();

        KButton* get = ControlPrefabs::Button(*buttons, GET_BUTTON, pictures, "button_green", {168, 88}, {}, "");
        ui->getBtn = get->button();
        get->buttonText()->node()->AddComponent<TranslateText>(TranslateKey::PICK_UP);
        get->buttonText()->fontSize = 26;
        window.SetActive(false);
    };
}

}  // namespace game
