#pragma once
#include <memory>
#include <string>

#include "game/ads/AdNetworks.h"

namespace game {

class AdMobInterstitial;
class YandexInterstitial;

// Interstitials from AdMob first, from Yandex for the rest of the run once AdMob fails to fill.
// Loads at creation and again after every close. Its handlers run on the main thread.
class MediationInterstitialAd {
public:
    explicit MediationInterstitialAd(const AdNetworks& networks);
    ~MediationInterstitialAd();

    void Request();
    void Show();
    void OnClose() { Request(); }
    void Dispose();
    bool AdMobAvailable() const { return _adMobAvailable; }
    void SetAdMobAvailable(bool value) { _adMobAvailable = value; }
    // Either network has one ready to show.
    bool IsLoaded() const;

    const std::string AdmobId;
    const std::string YandexId;
    std::shared_ptr<AdMobInterstitial> _admobInterstitial;
    std::shared_ptr<YandexInterstitial> _yandexInterstitial;

private:
    bool _adMobAvailable = true;
    bool disposed_ = false;
};

}  // namespace game
