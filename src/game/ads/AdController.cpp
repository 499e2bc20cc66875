#include "game/ads/AdController.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/ads/MediationAds.h"
#include "game/services/FBConfig.h"

namespace game {

float AdController::getResetTime() const {
    // The configured value is multiplied by 60, so 1.5 becomes 90.
    return static_cast<float>(FBConfig::GetDouble(FBConfig::Keys::interstitial_ad_delay) * 60.0);
}

void AdController::Start() {
    // The delay counts only while no interstitial may show.
    _adTimer = std::make_unique<Timer>(*this, getResetTime(), false, [this] {
        _canShow = true;
        _adTimer->SetIsStop(true);
    });
    if (_gameManager.IsReady() && _gameManager.TutorialComplete()) ShowBanner();
}

void AdController::OnEnable() {
    if (!subscribed_) {
        _gameManager.onTutorialEnd.Connect([this] { ShowBanner(); }, this);
        subscribed_ = true;
    }
}

void AdController::OnDisable() {
    if (subscribed_) _gameManager.onTutorialEnd.DisconnectOwner(this);
    subscribed_ = false;
}

bool AdController::NoAds() const { return _gameManager.IsReady() && _gameManager.NoAds(); }

void AdController::ShowFullAd() {
    if (NoAds() || !_canShow) return;
    scene()->Singleton<MediationAds>().ShowInterstitial();
    _canShow = false;
    if (_adTimer) {
        _adTimer->SetMaxTimerValue(getResetTime());
        _adTimer->SetIsStop(false);
    }
}

void AdController::ShowBanner() {
    if (!NoAds()) scene()->Singleton<MediationAds>().ShowBanner();
}

void AdController::HideBanner() { scene()->Singleton<MediationAds>().HideBanner(); }

}  // namespace game
