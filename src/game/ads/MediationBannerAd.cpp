/*
 * Fills one banner place from two networks. Request asks AdMob while _adMobAvailable holds; a
 * failed AdMob load clears the flag and requests Yandex, and whichever network loads hides the
 * other's banner and shows its own. Size handlers are added to both networks, so a caller is told
 * whichever one fills.
 */
#include "game/ads/MediationBannerAd.h"

#include <algorithm>

#include "game/ads/AdMobBannerAd.h"
#include "game/ads/YandexBannerAd.h"

namespace game {

MediationBannerAd::MediationBannerAd(const AdNetworks& networks, float width)
    : AdmobId(networks.admobIds.banner), YandexId(networks.yandexIds.banner) {
    _adMobBannerAd = std::make_shared<AdMobBannerAd>(networks.admob, AdmobId, width);
    _yandexBannerAd = std::make_shared<YandexBannerAd>(networks.yandex, YandexId, width);
    _yandexBannerAd->Init();
    _adMobBannerAd->OnBannerAdLoad.Add([this](bool loaded) {
        _adMobAvailable = loaded;
        if (!loaded) {
            _yandexBannerAd->Request();
            return;
        }
        _yandexBannerAd->Hide();
        _adMobBannerAd->Show();
    });
    _yandexBannerAd->OnLoaded.Add([this](bool loaded) {
        // Yandex is the last choice: after its failure nothing is retried until the next Request.
        if (!loaded) return;
        _adMobBannerAd->Hide();
        _yandexBannerAd->Show();
    });
}

MediationBannerAd::~MediationBannerAd() {
    Dispose();
    _adMobBannerAd->BannerLoaded.Clear();
    _yandexBannerAd->BannerLoaded.Clear();
}

void MediationBannerAd::Request() {
    if (_adMobAvailable)
        _adMobBannerAd->LoadAd();
    else
        _yandexBannerAd->Request();
}

void MediationBannerAd::Hide() {
    // Hides one banner at most, AdMob's if both are loaded.
    if (_adMobBannerAd->IsLoaded())
        _adMobBannerAd->Hide();
    else if (_yandexBannerAd->IsLoaded())
        _yandexBannerAd->Hide();
}

int MediationBannerAd::AddBannerLoaded(std::function<void(float, float)> handler) {
    // One id stands for two registrations: the first call returns 1 and stores the AdMob and
    // Yandex ids beside it for removal.
    int id = nextHandler_++;
    bannerHandlers_.push_back({id, _adMobBannerAd->BannerLoaded.Add(handler), _yandexBannerAd->BannerLoaded.Add(handler)});
    return id;
}

void MediationBannerAd::RemoveBannerLoaded(int id) {
    // An id that is not in the list, such as 0, matches nothing and changes nothing.
    for (auto& p : bannerHandlers_)
        if (p.id == id) {
            _adMobBannerAd->BannerLoaded.Remove(p.admob);
            _yandexBannerAd->BannerLoaded.Remove(p.yandex);
        }
    std::erase_if(bannerHandlers_, [id](const Pair& p) { return p.id == id; });
}

void MediationBannerAd::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    _adMobBannerAd->Dispose();
    _yandexBannerAd->Dispose();
}

}  // namespace game
