/*
 * Declares a banner that must be owned by a std::shared_ptr: its answers travel through
 * weak_from_this(), and without such an owner they would be dropped.
 */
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

// The AdMob bottom banner. Its answers are moved to the main thread: they move the screen.
class AdMobBannerAd : public std::enable_shared_from_this<AdMobBannerAd> {
public:
    AdMobBannerAd(engine::ads::AdNetworkClient* client, std::string adUnitId, float width);
    ~AdMobBannerAd();

    void Request() { LoadAd(); }
    void LoadAd();
    void CreateBannerView();
    void DestroyAd();
    void Show();
    void Hide();
    void Dispose();
    bool IsLoaded() const { return _isLoaded.load(); }
    bool HasView() const { return _bannerView != nullptr; }
    // Set when the view is created; BannerLoaded passes the size read again after loading.
    engine::ads::BannerAd::Size BannerSize;

    AdCallback<bool> OnBannerAdLoad;
    AdCallback<float, float> BannerLoaded;

private:
    // Not deleted by this class; when null, loading reports failure.
    engine::ads::AdNetworkClient* client_;
    std::string _adUnitId;
    float width_;
    std::shared_ptr<engine::ads::BannerAd> _bannerView;
    // Atomic, so IsLoaded() can be read from another thread.
    std::atomic<bool> _isLoaded{false};
};

}  // namespace game
