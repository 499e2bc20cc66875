#include "game/ui/settings/PrivacyWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Services.h"
#include "game/GameManager.h"
#include "game/ui/controls/KButton.h"

namespace game {

void PrivacyWindow::Start() {
    if (_urlButton) _urlButton->AddSingleListener([this] { OpenPolicy(); });
    if (_acceptButton) _acceptButton->AddSingleListener([this] { Accept(); });
    engine::PreferenceStore* prefs = scene()->services() ? scene()->services()->preferences : nullptr;
    bool tutorialDone = _gameManager.IsReady() && _gameManager.TutorialComplete();
    if (tutorialDone || (prefs && prefs->GetInt(ACCEPTED_KEY) == 1)) {
        Hide();
        return;
    }
    // Above every other window, the tutorial's included.
    node()->SetAsLastSibling();
}

void PrivacyWindow::Accept() {
    if (engine::PreferenceStore* prefs = scene()->services() ? scene()->services()->preferences : nullptr) {
        prefs->SetInt(ACCEPTED_KEY, 1);
        // At once: the consent must not wait for the end of the run.
        std::string error;
        // A failed save is only logged; the notice still closes.
        if (!prefs->Save(&error)) engine::Log::Warning("PrivacyWindow: " + error);
    }
    Hide();
}

void PrivacyWindow::OpenPolicy() {
    engine::Browser* browser = scene()->services() ? scene()->services()->browser : nullptr;
    if (PolicyUrl.empty() || !browser) {
        engine::Log::Warning("PrivacyWindow: no policy address or no browser; nothing opened");
        return;
    }
    browser->Open(PolicyUrl);
}

}  // namespace game
