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

// One Yandex interstitial. The last loaded one is kept, even after it was shown; the close
// reaches the handlers on the main thread.
class YandexInterstitial : public std::enable_shared_from_this<YandexInterstitial> {
public:
    YandexInterstitial(engine::ads::AdNetworkClient* client, std::string adUnitId);
    ~YandexInterstitial();

    void Request();
    void Show();
    bool IsLoaded() const;
    void Dispose();

    AdCallback<> OnInterstitialClosed;

private:
    void CloseHandler();

    engine::ads::AdNetworkClient* client_;
    std::string _adUnitId;
    mutable std::mutex mutex_;
    std::shared_ptr<engine::ads::InterstitialAd> loading_;
    std::shared_ptr<engine::ads::InterstitialAd> interstitial;
};

}  // namespace game
