#include "game/controllers/SettingsController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/ui/Toggle.h"
#include "game/GameManager.h"
#include "game/controllers/AudioController.h"
#include "game/services/Analytics.h"
#include "game/services/Translation.h"
#include "game/ui/controls/DialogWindow.h"
#include "game/ui/settings/SettingsWindow.h"

namespace game {

void SettingsController::Start() {
    if (!_gameManager.IsReady()) return;
    bool audio = _gameManager.Audio(), music = _gameManager.Music();
    if (_setingsWindow) _setingsWindow->ShowSettings(music, audio, _gameManager.Notification());
    if (_audioController) {
        _audioController->AudioMute(!audio);
        _audioController->MusicMute(!music);
    }
}

void SettingsController::OnMusicCheckBoxChanged(bool val) {
    _gameManager.SetMusic(val);
    if (_audioController) _audioController->MusicMute(!val);
}

void SettingsController::OnAudioCheckBoxChanged(bool val) {
    _gameManager.SetAudio(val);
    if (_audioController) _audioController->AudioMute(!val);
}

void SettingsController::OnNotificationCheckBoxChanged(bool val) {
    _gameManager.SetNotification(val);
}

void SettingsController::OpenUrl(const std::string& url) const {
    engine::Browser* browser = scene()->services() ? scene()->services()->browser : nullptr;
    if (url.empty() || !browser) {
        engine::Log::Warning("SettingsController: no address or no browser; nothing opened");
        return;
    }
    browser->Open(url);
}

void SettingsController::MoreGames() {
    if (!_dialogWindow) return;
    _dialogWindow->SetGet([this] {
        _dialogWindow->Hide();
        Analytics::OpenMoreGamesUrl();
        OpenUrl(SiteUrl);
    });
    _dialogWindow->Show(games, scene()->Singleton<Translation>().Get(TranslateKey::VisitSite));
    Analytics::MenuMoreGames();
}

void SettingsController::OpenAppUrl() {
    if (!_dialogWindow) return;
    _dialogWindow->SetGet([this] {
        _dialogWindow->Hide();
        Analytics::OpenLikeUrl();
        OpenUrl(AppUrl);
    });
    _dialogWindow->Show(like, scene()->Singleton<Translation>().Get(TranslateKey::VisitStore));
    Analytics::MenuLike();
}

}  // namespace game
