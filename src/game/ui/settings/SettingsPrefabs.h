#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

class GameManager;

// The windows of the settings, the rating prompt and the privacy notice, in the shared window
// frame (WindowPrefabs). Stable node names under each window's node:
//   SettingsWindow: MusicToggle, AudioToggle, NotificationToggle (each with State), RuButton,
//                   EnButton, LikeButton, MoreButton, VersionLabel
//   RateUsWindow:   RateYesButton, RateNoButton (no close button: the answer closes it)
//   PrivacyWindow:  PrivacyText, PolicyButton, AcceptButton (not closable)
//   LinkDialog:     LinkIcon, LinkText, LinkYesButton (and the frame's CloseButton)
// Every window but the privacy notice starts hidden; the notice starts shown and hides itself.
class SettingsPrefabs {
public:
    static engine::Prefab SettingsWindow(PictureLookup pictures);
    static engine::Prefab RateUsWindow(PictureLookup pictures);
    static engine::Prefab PrivacyWindow(PictureLookup pictures, GameManager& gameManager);
    static engine::Prefab LinkDialog(PictureLookup pictures);
};

}  // namespace game
