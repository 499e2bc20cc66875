#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/ads/FullScreenAd.h"
#include "game/ads/AdCallback.h"

namespace engine::ads {
class AdNetworkClient;
}

namespace game {

// One AdMob rewarded ad: a fresh ad object per load. A failed load is reported on the network's
// thread, a successful one on the main thread.
class AdMobRewarded : public std::enable_shared_from_this<AdMobRewarded> {
public:
    AdMobRewarded(engine::ads::AdNetworkClient* client, std::string adUnitId);
    ~AdMobRewarded();

    void Request() { LoadRewardedAd(); }
    void LoadRewardedAd();
    void Show();
    bool IsLoaded() const;
    void Dispose();

    AdCallback<const std::string&, bool> OnAdLoaded;
    AdCallback<> OnAdRewarded;
    AdCallback<> OnAdClosed;
    AdCallback<> OnAdOpen;

private:
    engine::ads::AdNetworkClient* client_;
    std::string _adUnitId;
    mutable std::mutex mutex_;
    std::shared_ptr<engine::ads::RewardedAd> _rewardedAd;
};

}  // namespace game
