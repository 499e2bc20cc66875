#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/ads/FullScreenAd.h"
#include "game/ads/AdCallback.h"

namespace engine::ads {
class AdNetworkClient;
}

namespace game {

// One Yandex rewarded ad. Every answer is handled on the network's thread.
class YandexRewarded {
public:
    YandexRewarded(engine::ads::AdNetworkClient* client, std::string adUnitId);
    ~YandexRewarded();

    // May be called from another network's thread (the fallback after a failed AdMob load).
    void Request();
    void Show();
    bool IsLoaded() const { return _isLoaded.load(); }
    void Dispose();

    AdCallback<const std::string&, bool> OnAdLoaded;
    AdCallback<> OnAdRewarded;
    AdCallback<> OnAdClosed;
    AdCallback<> OnAdOpen;

private:
    engine::ads::AdNetworkClient* client_;
    std::string _adUnitId;
    mutable std::mutex mutex_;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
    std::atomic<bool> _isLoaded{false};
};

}  // namespace game
