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

// One AdMob interstitial: a fresh ad object per load. The load result and the close reach the
// handlers on the main thread; opening and failing to open are handled on the network's thread.
class AdMobInterstitial : public std::enable_shared_from_this<AdMobInterstitial> {
public:
    AdMobInterstitial(engine::ads::AdNetworkClient* client, std::string adUnitId);
    ~AdMobInterstitial();

    void Request() { LoadInterstitialAd(); }
    void LoadInterstitialAd();
    void Show();
    bool IsLoaded() const;
    void Dispose();

    AdCallback<bool> OnInterstitialLoad;
    AdCallback<> OnInterstitialClosed;

private:
    void Queue(std::function<void(AdMobInterstitial&)> action);

    engine::ads::AdNetworkClient* client_;
    std::string _adUnitId;
    mutable std::mutex mutex_;
    std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;
};

}  // namespace game
