#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Picture.h"

namespace game {

class AudioController;
class DialogWindow;
class GameManager;
class SettingsWindow;

// The player's sound, music and reminder switches, and the two outside links (the maker's
// site, the game's store page), each opened in the system browser only after the player
// confirms in the dialog.
class SettingsController : public engine::Component {
public:
    explicit SettingsController(GameManager& gameManager) : _gameManager(gameManager) {}
    GameManager& _gameManager;
    AudioController* _audioController = nullptr;
    SettingsWindow* _setingsWindow = nullptr;
    DialogWindow* _dialogWindow = nullptr;
    // Shown in the dialog for the store link and for the site link.
    engine::PicturePtr like;
    engine::PicturePtr games;
    // Settings (assets/settings.json); an empty address opens nothing.
    std::string SiteUrl;
    std::string AppUrl;

    void Start() override;

    void OnMusicCheckBoxChanged(bool val);
    void OnAudioCheckBoxChanged(bool val);
    void OnNotificationCheckBoxChanged(bool val);

    void MoreGames();
    void OpenAppUrl();

    // Opens an address in the system browser; logs instead when there is none to open.
    void OpenUrl(const std::string& url) const;

    std::string typeName() const override { return "SettingsController"; }
};

}  // namespace game
