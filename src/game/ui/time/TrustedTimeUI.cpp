#include "game/ui/time/TrustedTimeUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/TranslateKey.h"
#include "game/ui/controls/ControlPrefabs.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/windows/WindowPrefabs.h"

namespace game {

engine::Prefab TrustedTimeUI::NoInternetWindow(PictureLookup pictures) {
    return [pictures = std::move(pictures)](engine::Node& window) {
        auto* ui = window.AddComponent<UIObject>();
        WindowPrefabs::Frame frame = WindowPrefabs::BuildFrame(window, pictures, TranslateKey::No_internet, {420, 560});
        frame.title->fontSize = 28;
        ControlPrefabs::Picture(*frame.content, "Icon", pictures, "icon_no_connection", {150, 150}, {0, -84}, {0.5f, 1});
        engine::Text* message = ControlPrefabs::Label(*frame.content, "Message", {350, 170}, {0, 0}, 26,
                                                      engine::Color::Rgb(ControlPrefabs::TEXT_DARK),
                                                      TranslateKey::No_internet_desc);
        message->node()->editRect().anchoredPosition = {0, -10};
        KButton* ok = ControlPrefabs::Button(*frame.content, "OkButton", pictures, "button_green", {200, 84}, {0, 48}, "OK",
                                             {0.5f, 0});
        ok->button()->onClick.AddPersistentListener([ui] { ui->Hide(); });
        window.SetActive(false);
    };
}

}  // namespace game
