/*
 * Preloads interstitials from two networks. The constructor starts the first load, and each close
 * starts the next one through OnClose. An AdMob result sets _adMobAvailable; a failure also
 * requests Yandex, which then takes the later requests.
 */
#include "game/ads/MediationInterstitialAd.h"

#include "game/ads/AdMobInterstitial.h"
#include "game/ads/YandexInterstitial.h"

namespace game {

MediationInterstitialAd::MediationInterstitialAd(const AdNetworks& networks)
    : AdmobId(networks.admobIds.interstitial), YandexId(networks.yandexIds.interstitial) {
    _admobInterstitial = std::make_shared<AdMobInterstitial>(networks.admob, AdmobId);
    _admobInterstitial->OnInterstitialClosed.Add([this] { OnClose(); });
    _admobInterstitial->OnInterstitialLoad.Add([this](bool loaded) {
        _adMobAvailable = loaded;
        if (!loaded) _yandexInterstitial->Request();
    });
    _yandexInterstitial = std::make_shared<YandexInterstitial>(networks.yandex, YandexId);
    _yandexInterstitial->OnInterstitialClosed.Add([this] { OnClose(); });
    // Comes last because a failed AdMob load makes the handler above use _yandexInterstitial,
    // which must exist by then.
    Request();
}

MediationInterstitialAd::~MediationInterstitialAd() {
    Dispose();
    // The ad objects are shared and may outlive this mediator, while their handlers hold a raw
    // this.
    _admobInterstitial->OnInterstitialClosed.Clear();
    _admobInterstitial->OnInterstitialLoad.Clear();
    _yandexInterstitial->OnInterstitialClosed.Clear();
}

void MediationInterstitialAd::Request() {
    if (_adMobAvailable)
        _admobInterstitial->LoadInterstitialAd();
    else
        _yandexInterstitial->Request();
}

// Shows what is ready, AdMob first, and does nothing if neither is; no load is started from here.
void MediationInterstitialAd::Show() {
    if (_adMobAvailable && _admobInterstitial->IsLoaded())
        _admobInterstitial->Show();
    else if (_yandexInterstitial->IsLoaded())
        _yandexInterstitial->Show();
}

bool MediationInterstitialAd::IsLoaded() const {
    // Tests the same conditions as Show, so the two must change together.
    return (_adMobAvailable && _admobInterstitial->IsLoaded()) || _yandexInterstitial->IsLoaded();
}

void MediationInterstitialAd::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    _admobInterstitial->Dispose();
    _yandexInterstitial->Dispose();
}

}  // namespace game
