/*
 * Loads a new interstitial in one slot while the last loaded one stays ready in another. Request
 * fills loading_, the loaded answer moves that ad to interstitial, and Show plays whatever is
 * there. The mutex guards both slots; pointers are swapped under it, and Destroy, Show and Load
 * are called after it is released.
 */
#include "game/ads/YandexInterstitial.h"

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Log.h"
#include "game/ads/Dispatcher.h"
#include "game/services/Analytics.h"

namespace game {

YandexInterstitial::YandexInterstitial(engine::ads::AdNetworkClient* client, std::string adUnitId)
    : client_(client), _adUnitId(std::move(adUnitId)) {}

YandexInterstitial::~YandexInterstitial() { Dispose(); }

void YandexInterstitial::CloseHandler() {
    Dispatcher::RunOnMainThread([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->OnInterstitialClosed.Invoke();
    });
}

void YandexInterstitial::Request() {
    if (!client_ || _adUnitId.empty()) {
        engine::Log::Error(std::string("Yandex interstitial failed to load: ") +
                           (client_ ? "no ad unit id" : "no ad network client"));
        return;
    }
    std::shared_ptr<engine::ads::InterstitialAd> ad = client_->CreateInterstitial(_adUnitId);
    // The listener only compares this pointer. Capturing the shared_ptr instead would let the ad
    // own itself through its own listener.
    engine::ads::InterstitialAd* raw = ad.get();
    engine::ads::FullScreenAd::Listener l;
    l.loaded = [this, raw](const std::string&) {
        std::shared_ptr<engine::ads::InterstitialAd> old;
        {
            std::lock_guard lock(mutex_);
            // An ad replaced by a later Request or taken by Dispose no longer matches loading_, so
            // its late answer changes nothing.
            if (!loading_ || loading_.get() != raw) return;
            old = std::move(interstitial);
            interstitial = std::move(loading_);
        }
        if (old) old->Destroy();
    };
    l.failedToLoad = [](const std::string& error) { engine::Log::Error("Yandex interstitial failed to load: " + error); };
    l.opened = [] { Analytics::AdInterstitialShow(); };
    l.closed = [this] { CloseHandler(); };
    // A failed show is reported as a close, so code waiting for OnInterstitialClosed goes on
    // either way.
    l.failedToShow = [this](const std::string&) { CloseHandler(); };
    ad->SetListener(std::move(l));
    std::shared_ptr<engine::ads::InterstitialAd> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(loading_);
        // Stored before Load starts, because the loaded handler accepts an answer only when it
        // finds its ad here.
        loading_ = ad;
    }
    if (old) old->Destroy();
    ad->Load();
}

void YandexInterstitial::Show() {
    std::shared_ptr<engine::ads::InterstitialAd> ad;
    {
        std::lock_guard lock(mutex_);
        ad = interstitial;
    }
    if (ad) ad->Show();
}

bool YandexInterstitial::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return interstitial != nullptr;
}

void YandexInterstitial::Dispose() {
    std::shared_ptr<engine::ads::InterstitialAd> a, b;
    {
        std::lock_guard lock(mutex_);
        a = std::move(interstitial);
        b = std::move(loading_);
    }
    if (a) a->Destroy();
    if (b) b->Destroy();
}

}  // namespace game
