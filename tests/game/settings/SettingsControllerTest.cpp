#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/SettingsController.h"
#include "game/services/Translation.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/settings/SettingsPrefabs.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/settings/SettingsFixture.h"

namespace {

// The settings over the small game: the window, the link dialog, both sound sources.
struct Settings : fixture::SettingsGame {
    engine::SilentAudioDevice device;
    game::AudioController* audio = nullptr;
    game::SettingsController* controller = nullptr;
    game::SettingsWindow* window = nullptr;
    game::DialogWindow* dialog = nullptr;

    explicit Settings(std::string dir = {}) : SettingsGame(std::move(dir)) {
        services.audio = &device;
        engine::Node* a = scene.root().AddChild("AudioController");
        audio = a->AddComponent<game::AudioController>(*manager);
        audio->_audioSource = a->AddChild("Effects")->AddComponent<engine::AudioSource>();
        audio->_musicSource = a->AddChild("Music")->AddComponent<engine::AudioSource>();
        window = scene.root().Instantiate(game::SettingsPrefabs::SettingsWindow({}), "SettingsWindow")->GetComponent<game::SettingsWindow>();
        dialog = scene.root().Instantiate(game::SettingsPrefabs::LinkDialog({}), "LinkDialog")->GetComponent<game::DialogWindow>();
        controller = scene.root().AddChild("SettingsController")->AddComponent<game::SettingsController>(*manager);
        controller->_audioController = audio;
        controller->_setingsWindow = window;
        controller->_dialogWindow = dialog;
        controller->SiteUrl = "https://catorium.app/";
        controller->AppUrl = "https://play.example/catorium";
        // As the scene wires the switches.
        window->musicCheckBox->onValueChanged.AddPersistentListener([this](bool v) { controller->OnMusicCheckBoxChanged(v); });
        window->audioCheckBox->onValueChanged.AddPersistentListener([this](bool v) { controller->OnAudioCheckBoxChanged(v); });
        window->notificationCheckBox->onValueChanged.AddPersistentListener(
            [this](bool v) { controller->OnNotificationCheckBoxChanged(v); });
        Frames(1);
    }
    ~Settings() { services.audio = nullptr; }
};

}  // namespace

TEST(SettingsControllerTest, EachSwitchChangesItsOwnSettingAndOnlyItsOwnSource) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop body work on whichever switch the case names.
        engine::Toggle* game::SettingsWindow::*toggle;
        bool musicMuted, effectsMuted;
    };
    const Case cases[] = {
        {"music", &game::SettingsWindow::musicCheckBox, true, false},
        {"effects", &game::SettingsWindow::audioCheckBox, false, true},
        {"reminders", &game::SettingsWindow::notificationCheckBox, false, false},
    };
    for (const Case& c : cases) {
        Settings g;
        // Every switch starts on; otherwise setting it to false would change nothing and prove
        // nothing.
        ASSERT_TRUE((g.window->*c.toggle)->isOn()) << c.name;
        (g.window->*c.toggle)->setIsOn(false);
        EXPECT_EQ(g.manager->Music(), !c.musicMuted) << c.name;
        EXPECT_EQ(g.manager->Audio(), !c.effectsMuted) << c.name;
        // True for music and effects, false just for the reminders case, which in turn must leave
        // both sources audible.
        EXPECT_EQ(g.manager->Notification(), c.toggle != &game::SettingsWindow::notificationCheckBox) << c.name;
        EXPECT_EQ(g.audio->_musicSource->mute(), c.musicMuted) << c.name;
        EXPECT_EQ(g.audio->_audioSource->mute(), c.effectsMuted) << c.name;
        (g.window->*c.toggle)->setIsOn(true);
        // Switching back on has to undo the mute, not merely restore the setting.
        EXPECT_FALSE(g.audio->_musicSource->mute()) << c.name;
        EXPECT_FALSE(g.audio->_audioSource->mute()) << c.name;
    }
}

TEST(SettingsControllerTest, MusicSwitchedOffStaysOffAtTheNextStart) {
    std::string dir;
    {
        Settings g;
        g.window->musicCheckBox->setIsOn(false);
        g.manager->SetTutorialComplete(true);
        g.manager->Save();
        // Stops here if no save was written, since the second start would then have nothing to
        // restore.
        ASSERT_TRUE(std::filesystem::exists(g.savePath()));
        dir = g.tempDir;
        g.tempDir.clear();
    }
    Settings next(dir);
    // The new fixture takes over the directory that the first one gave up.
    next.tempDir = dir;
    EXPECT_FALSE(next.window->musicCheckBox->isOn());
    EXPECT_TRUE(next.window->audioCheckBox->isOn());
    // The source itself must be muted after loading, not only the switch drawn as off.
    EXPECT_TRUE(next.audio->_musicSource->mute());
    EXPECT_FALSE(next.audio->_audioSource->mute());
}

TEST(SettingsControllerTest, EachSwitchShowsItsStateInTheCurrentLanguage) {
    Settings g;
    auto* t = &g.scene.Singleton<game::Translation>();
    g.window->Show();
    g.window->audioCheckBox->setIsOn(false);
    EXPECT_EQ(g.window->musicState->text, t->Get(game::TranslateKey::ON));
    EXPECT_EQ(g.window->audioState->text, t->Get(game::TranslateKey::OFF));
    t->SetRu();
    EXPECT_EQ(g.window->musicState->text, "Вкл");
    EXPECT_EQ(g.window->audioState->text, "Выкл");
    // Switched while the window was away, the words follow when it comes back.
    g.window->Hide();
    t->SetEng();
    g.window->Show();
    EXPECT_EQ(g.window->musicState->text, "On");
}

TEST(SettingsControllerTest, ALinkOpensOnlyAfterThePlayerConfirmsInTheDialog) {
    struct Case {
        void (game::SettingsController::*open)();
        game::TranslateKey text;
        const char* url;
    };
    for (Case c : {Case{&game::SettingsController::MoreGames, game::TranslateKey::VisitSite, "https://catorium.app/"},
                   Case{&game::SettingsController::OpenAppUrl, game::TranslateKey::VisitStore, "https://play.example/catorium"}}) {
        Settings g;
        (g.controller->*c.open)();
        ASSERT_TRUE(g.dialog->IsShown());
        EXPECT_EQ(g.dialog->aboutLabel->text, g.scene.Singleton<game::Translation>().Get(c.text));
        EXPECT_TRUE(g.browser.opened().empty());
        // Opening the same dialog again must not stack a second action on its button.
        (g.controller->*c.open)();
        g.dialog->getButton->onClick.Invoke();
        EXPECT_EQ(g.browser.opened(), std::vector<std::string>{c.url});
        EXPECT_FALSE(g.dialog->IsShown());
    }
}

TEST(SettingsControllerTest, WithoutAnAddressTheConfirmedLinkOpensNothing) {
    Settings g;
    // Cleared after the wiring, so the controller has to look at the address when it is used, not
    // keep an earlier copy.
    g.controller->AppUrl.clear();
    g.controller->OpenAppUrl();
    g.dialog->getButton->onClick.Invoke();
    EXPECT_TRUE(g.browser.opened().empty());
}
