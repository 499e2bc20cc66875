#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/ads/BannerAd.h"
#include "game/ads/AdCallback.h"

namespace engine::ads {
class AdNetworkClient;
}

namespace game {

// The Yandex sticky banner, made with the wrapper. Its answers are moved to the main thread.
class YandexBannerAd : public std::enable_shared_from_this<YandexBannerAd> {
public:
    YandexBannerAd(engine::ads::AdNetworkClient* client, std::string adUnitId, float width);
    ~YandexBannerAd();

    // Binds the banner's answers; called by the owner right after making it.
    void Init();
    void Request();
    void Show();
    void Hide();
    void Dispose();
    bool IsLoaded() const { return _isLoaded.load(); }
    bool HasView() const { return bannerView != nullptr; }
    engine::ads::BannerAd::Size BannerSize;

    AdCallback<bool> OnLoaded;
    AdCallback<float, float> BannerLoaded;

private:
    engine::ads::AdNetworkClient* client_;
    std::string _adUnitId;
    std::shared_ptr<engine::ads::BannerAd> bannerView;
    std::atomic<bool> _isLoaded{false};
};

}  // namespace game
