#include "app/wiring/SettingsWiring.h"

#include "app/SceneContext.h"
#include "app/wiring/WindowWiring.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/ui/Toggle.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/ProgressManager.h"
#include "game/controllers/RateUsController.h"
#include "game/controllers/SettingsController.h"
#include "game/services/Settings.h"
#include "game/services/Translation.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/settings/PrivacyWindow.h"
#include "game/ui/settings/SettingsPrefabs.h"
#include "game/ui/settings/SettingsWindow.h"

namespace app {
namespace {

// The outside addresses; without a readable settings file the links open nothing.
game::Settings LoadAddresses(const engine::Scene& scene) {
    const engine::Services* services = scene.services();
    // No services or no assets folder means there is no file to look for, so empty settings are
    // returned without a warning.
    if (!services || services->assetsDir.empty()) return {};
    std::string error;
    // A file that fails to load is logged with its reason and gives the same empty settings, so
    // the game still starts.
    if (auto settings = game::Settings::Load(game::Settings::PathIn(services->assetsDir), &error)) return *settings;
    engine::Log::Warning("settings: " + error + "; the outside links open nothing");
    return {};
}

}  // namespace

void SettingsWiring::Wire(SceneContext& ctx) {
    engine::Scene& scene = ctx.scene;
    game::Settings addresses = LoadAddresses(scene);
    game::Translation* translation = ctx.translation;
    game::AudioController* audio = ctx.audio;

    engine::Node* windowNode = ctx.windows->Instantiate(game::SettingsPrefabs::SettingsWindow(ctx.pictures), "SettingsWindow");
    auto* window = windowNode->GetComponent<game::SettingsWindow>();
    window->achievements = ctx.achievements;
    engine::Node* dialogNode = ctx.windows->Instantiate(game::SettingsPrefabs::LinkDialog(ctx.pictures), "LinkDialog");

    auto* settings = scene.root().AddChild("SettingsController")->AddComponent<game::SettingsController>(*ctx.gm);
    settings->_audioController = audio;
    settings->_setingsWindow = window;
    settings->_dialogWindow = dialogNode->GetComponent<game::DialogWindow>();
    settings->like = ctx.pictures("icon_like");
    settings->games = ctx.pictures("icon_games");
    settings->SiteUrl = addresses.siteUrl;
    settings->AppUrl = addresses.appUrl;

    window->musicCheckBox->onValueChanged.AddPersistentListener([settings](bool v) { settings->OnMusicCheckBoxChanged(v); });
    window->audioCheckBox->onValueChanged.AddPersistentListener([settings](bool v) { settings->OnAudioCheckBoxChanged(v); });
    window->notificationCheckBox->onValueChanged.AddPersistentListener(
        [settings](bool v) { settings->OnNotificationCheckBoxChanged(v); });
    WindowWiring::OnPress(windowNode->Find("RuButton"), [translation] { translation->SetRu(); });
    WindowWiring::OnPress(windowNode->Find("EnButton"), [translation] { translation->SetEng(); });
    WindowWiring::OnPress(windowNode->Find("LikeButton"), [settings] { settings->OpenAppUrl(); });
    WindowWiring::OnPress(windowNode->Find("MoreButton"), [settings] { settings->MoreGames(); });
    WindowWiring::OnPress(ctx.screen.settingsButton, [window, audio] {
        if (audio) audio->PlayOpen();
        window->Show();
    });

    engine::Node* rateNode = ctx.windows->Instantiate(game::SettingsPrefabs::RateUsWindow(ctx.pictures), "RateUsWindow");
    auto* rateUs = ctx.rateUs = scene.root().AddChild("RateUsController")->AddComponent<game::RateUsController>(*ctx.gm);
    rateUs->_rateUsWindow = rateNode->GetComponent<game::UIObject>();
    rateUs->AppUrl = addresses.appUrl;
    rateUs->timeManager = ctx.timeManager;
    if (ctx.progress) ctx.progress->rateUsController = rateUs;
    WindowWiring::OnPress(rateNode->Find("RateYesButton"), [rateUs] { rateUs->OkListener(); });
    WindowWiring::OnPress(rateNode->Find("RateNoButton"), [rateUs] { rateUs->NoListener(); });

    // It puts itself above every other window when the scene starts.
    engine::Node* privacyNode = ctx.windows->Instantiate(game::SettingsPrefabs::PrivacyWindow(ctx.pictures, *ctx.gm), "PrivacyWindow");
    auto* privacy = privacyNode->GetComponent<game::PrivacyWindow>();
    privacy->PolicyUrl = addresses.policyUrl;

    ctx.windowOpeners["settings"] = [window] { window->Show(); };
    ctx.windowOpeners["rating"] = [rateUs] { rateUs->_rateUsWindow->Show(); };
    ctx.windowOpeners["privacy"] = [privacy] { privacy->Show(); };
    ctx.windowOpeners["link"] = [settings] { settings->OpenAppUrl(); };
    ctx.windowClosers["settings"] = [window] { window->Hide(); };
    ctx.windowClosers["rating"] = [rateUs] { rateUs->_rateUsWindow->Hide(); };
}

}  // namespace app
