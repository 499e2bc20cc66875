#include "game/ads/AdMobRewarded.h"

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Log.h"
#include "game/ads/Dispatcher.h"

namespace game {

AdMobRewarded::AdMobRewarded(engine::ads::AdNetworkClient* client, std::string adUnitId)
    : client_(client), _adUnitId(std::move(adUnitId)) {}

AdMobRewarded::~AdMobRewarded() { Dispose(); }

void AdMobRewarded::LoadRewardedAd() {
    std::shared_ptr<engine::ads::RewardedAd> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(_rewardedAd);
    }
    if (old) old->Destroy();
    engine::Log::Info("Loading the rewarded ad.");
    if (!client_ || _adUnitId.empty()) {
        engine::Log::Error(std::string("Rewarded ad failed to load an ad with error : ") +
                           (client_ ? "no ad unit id" : "no ad network client"));
        OnAdLoaded.Invoke("AdMob", false);
        return;
    }
    std::shared_ptr<engine::ads::RewardedAd> ad = client_->CreateRewarded(_adUnitId);
    std::weak_ptr<AdMobRewarded> weak = weak_from_this();
    engine::ads::FullScreenAd::Listener l;
    l.loaded = [this, weak](const std::string& info) {
        engine::Log::Info("Rewarded ad loaded with response : " + info);
        Dispatcher::RunOnMainThread([weak] {
            if (auto self = weak.lock()) self->OnAdLoaded.Invoke("AdMob", true);
        });
    };
    l.failedToLoad = [this](const std::string& error) {
        engine::Log::Error("Rewarded ad failed to load an ad with error : " + error);
        OnAdLoaded.Invoke("AdMob", false);
    };
    l.opened = [this] { OnAdOpen.Invoke(); };
    l.closed = [this] { OnAdClosed.Invoke(); };
    l.rewarded = [this] { OnAdRewarded.Invoke(); };
    // A video that cannot open is used up: it ends as a close without a reward, so the offers
    // hide and the next video is asked for instead of leaving a control that does nothing.
    l.failedToShow = [this](const std::string& error) {
        engine::Log::Error("Rewarded ad failed to show: " + error);
        OnAdClosed.Invoke();
    };
    ad->SetListener(std::move(l));
    {
        std::lock_guard lock(mutex_);
        _rewardedAd = ad;
    }
    ad->Load();
}

void AdMobRewarded::Show() {
    // The local copy keeps the ad object alive if a load or Dispose empties the member meanwhile.
    std::shared_ptr<engine::ads::RewardedAd> ad;
    {
        std::lock_guard lock(mutex_);
        ad = _rewardedAd;
    }
    if (!ad || !ad->CanShow()) {
        engine::Log::Info("Rewarded Ad is not ready yet");
        return;
    }
    ad->Show();
}

bool AdMobRewarded::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return _rewardedAd && _rewardedAd->CanShow();
}

void AdMobRewarded::Dispose() {
    std::shared_ptr<engine::ads::RewardedAd> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(_rewardedAd);
    }
    if (old) old->Destroy();
}

}  // namespace game
