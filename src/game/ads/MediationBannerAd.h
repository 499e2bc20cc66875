#pragma once
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "game/ads/AdNetworks.h"

namespace game {

class AdMobBannerAd;
class YandexBannerAd;

// The bottom banner from AdMob first, from Yandex once AdMob fails to fill. Nothing is loaded
// until asked. Handlers run on the main thread.
class MediationBannerAd {
public:
    MediationBannerAd(const AdNetworks& networks, float width);
    ~MediationBannerAd();

    void Request();
    void Hide();
    void Dispose();
    bool AdMobAvailable() const { return _adMobAvailable; }
    void SetAdMobAvailable(bool value) { _adMobAvailable = value; }
    // Adds the handler (width, height) to both networks' banners; returns an id for removal.
    int AddBannerLoaded(std::function<void(float, float)> handler);
    void RemoveBannerLoaded(int id);

    const std::string AdmobId;
    const std::string YandexId;
    std::shared_ptr<AdMobBannerAd> _adMobBannerAd;
    std::shared_ptr<YandexBannerAd> _yandexBannerAd;

private:
    bool _adMobAvailable = true;
    bool disposed_ = false;
    struct Pair {
        int id, admob, yandex;
    };
    std::vector<Pair> bannerHandlers_;
    int nextHandler_ = 1;
};

}  // namespace game
