#include "game/ui/settings/SettingsWindow.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/controllers/AchievementController.h"
#include "game/services/Analytics.h"
#include "game/services/SwitchLanguage.h"
#include "game/services/Translation.h"

namespace game {
namespace {

// The word sits on the side the knob has left.
constexpr float kStateOffset = 20;

}  // namespace

// Each listener holds copies of its two pointers, so replacing a field afterwards does not reach
// it. Calling this twice would add a second set of listeners.
void SettingsWindow::BindSwitches() {
    for (auto [toggle, state] : {std::pair{musicCheckBox, musicState}, std::pair{audioCheckBox, audioState},
                                 std::pair{notificationCheckBox, notificationState}}) {
        if (!toggle) continue;
        toggle->onValueChanged.AddPersistentListener([this, toggle = toggle, state = state](bool) { ShowState(toggle, state); });
    }
}

void SettingsWindow::OnEnable() {
    scene()->events().Subscribe<SwitchLanguage>(this, [this](const SwitchLanguage&) { Refresh(); });
    // The window hears no language changes while disabled, so it catches up here.
    Refresh();
}

void SettingsWindow::OnDisable() { scene()->events().Unsubscribe<SwitchLanguage>(this); }

void SettingsWindow::Show() {
    UIObjectWithFullAd::Show();
    AchievementController* a = achievements ? achievements : scene()->FindObjectOfType<AchievementController>();
    if (a) a->SetValue(AchieveType::OpenSettingsWindow, 1);
    Analytics::MenuOptions();
}

void SettingsWindow::ShowSettings(bool music, bool audio, bool notification) {
    if (musicCheckBox) musicCheckBox->SetIsOnWithoutNotify(music);
    if (audioCheckBox) audioCheckBox->SetIsOnWithoutNotify(audio);
    if (notificationCheckBox) notificationCheckBox->SetIsOnWithoutNotify(notification);
    // The silent setters skip the listeners that update the words, so they are redrawn here.
    Refresh();
}

void SettingsWindow::ShowState(engine::Toggle* toggle, engine::Text* state) {
    if (!toggle || !state) return;
    bool on = toggle->isOn();
    state->text = scene()->Singleton<Translation>().Get(on ? TranslateKey::ON : TranslateKey::OFF);
    state->node()->editRect().anchoredPosition.x = on ? -kStateOffset : kStateOffset;
}

void SettingsWindow::Refresh() {
    ShowState(musicCheckBox, musicState);
    ShowState(audioCheckBox, audioState);
    ShowState(notificationCheckBox, notificationState);
    bool ru = scene()->Singleton<Translation>().LANG() == Translation::RU;
    if (ruFace) ruFace->sprite = ru ? selectedFace : otherFace;
    if (enFace) enFace->sprite = ru ? otherFace : selectedFace;
}

}  // namespace game
