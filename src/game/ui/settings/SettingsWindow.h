#pragma once
#include "engine/render/Picture.h"
#include "game/ui/controls/UIObjectWithFullAd.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class AchievementController;

// The settings (an interstitial may come first): three switches (music, sound effects, reminders), the language, the two
// outside links and the version. Each switch carries its state as a word ("On" / "Off")
// beside the knob, in the current language.
class SettingsWindow : public UIObjectWithFullAd {
public:
    engine::Toggle* musicCheckBox = nullptr;
    engine::Toggle* audioCheckBox = nullptr;
    engine::Toggle* notificationCheckBox = nullptr;
    // The word inside each switch.
    engine::Text* musicState = nullptr;
    engine::Text* audioState = nullptr;
    engine::Text* notificationState = nullptr;
    // The language buttons' faces: the current language is lit.
    engine::Image* ruFace = nullptr;
    engine::Image* enFace = nullptr;
    engine::PicturePtr selectedFace;
    engine::PicturePtr otherFace;
    // Found in the scene when left unset.
    AchievementController* achievements = nullptr;

    // Keeps each switch's word in step with it; the builder calls it once the fields are set.
    void BindSwitches();
    void OnEnable() override;
    void OnDisable() override;

    void Show() override;
    // Sets the switches without telling their listeners.
    void ShowSettings(bool music, bool audio, bool notification);
    // The switch words and the lit language button, for the current language.
    void Refresh();

    std::string typeName() const override { return "SettingsWindow"; }

private:
    void ShowState(engine::Toggle* toggle, engine::Text* state);
};

}  // namespace game
