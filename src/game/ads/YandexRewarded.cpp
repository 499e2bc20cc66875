#include "game/ads/YandexRewarded.h"

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Log.h"

namespace game {

YandexRewarded::YandexRewarded(engine::ads::AdNetworkClient* client, std::string adUnitId)
    : client_(client), _adUnitId(std::move(adUnitId)) {}

YandexRewarded::~YandexRewarded() { Dispose(); }

void YandexRewarded::Request() {
    if (!client_ || _adUnitId.empty()) {
        engine::Log::Error(std::string("Yandex rewarded ad failed to load: ") +
                           (client_ ? "no ad unit id" : "no ad network client"));
        OnAdLoaded.Invoke("Yads", false);
        _isLoaded = false;
        return;
    }
    std::shared_ptr<engine::ads::RewardedAd> ad = client_->CreateRewarded(_adUnitId);
    engine::ads::FullScreenAd::Listener l;
    l.loaded = [this](const std::string&) {
        OnAdLoaded.Invoke("Yads", true);
        _isLoaded = true;
    };
    l.failedToLoad = [this](const std::string& error) {
        engine::Log::Error("Yandex rewarded ad failed to load: " + error);
        OnAdLoaded.Invoke("Yads", false);
        _isLoaded = false;
    };
    l.opened = [this] { OnAdOpen.Invoke(); };
    l.rewarded = [this] { OnAdRewarded.Invoke(); };
    l.closed = [this] {
        OnAdClosed.Invoke();
        _isLoaded = false;
    };
    // As a close without a reward: the ad is used up and the next one is asked for.
    l.failedToShow = [this](const std::string& error) {
        engine::Log::Error("Yandex rewarded ad failed to show: " + error);
        _isLoaded = false;
        OnAdClosed.Invoke();
    };
    ad->SetListener(std::move(l));
    std::shared_ptr<engine::ads::RewardedAd> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(rewardedAd);
        rewardedAd = ad;
    }
    // Outside the lock: destroying waits for a callback of the old ad that may need it.
    if (old) old->Destroy();
    ad->Load();
}

void YandexRewarded::Show() {
    if (!_isLoaded) {
        engine::Log::Info("Rewarded Ad is not ready yet");
        return;
    }
    std::shared_ptr<engine::ads::RewardedAd> ad;
    {
        std::lock_guard lock(mutex_);
        // The copy keeps the ad alive through Show even if Request or Dispose empties the slot
        // meanwhile.
        ad = rewardedAd;
    }
    engine::Log::Info("Mediation Yads Rewarded Show");
    if (ad) ad->Show();
}

void YandexRewarded::Dispose() {
    std::shared_ptr<engine::ads::RewardedAd> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(rewardedAd);
    }
    if (old) old->Destroy();
    // Cleared after Destroy, which waits for a running callback that could still set the flag.
    _isLoaded = false;
}

}  // namespace game
