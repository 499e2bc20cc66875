/*
 * Loads one interstitial at a time, shows it on request and passes results on through callbacks.
 * The mutex guards only the pointer to the current ad; calls into the ad are mostly made after it
 * is released. Load and close notices go through Queue to the main thread. A new load first
 * discards the ad held before.
 */
#include "game/ads/AdMobInterstitial.h"

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Log.h"
#include "game/ads/Dispatcher.h"
#include "game/services/Analytics.h"

namespace game {

AdMobInterstitial::AdMobInterstitial(engine::ads::AdNetworkClient* client, std::string adUnitId)
    : client_(client), _adUnitId(std::move(adUnitId)) {}

AdMobInterstitial::~AdMobInterstitial() { Dispose(); }

// The action runs later, and only if the object still exists then, so it must use the reference it
// is given.
void AdMobInterstitial::Queue(std::function<void(AdMobInterstitial&)> action) {
    Dispatcher::RunOnMainThread([weak = weak_from_this(), action = std::move(action)] {
        if (auto self = weak.lock()) action(*self);
    });
}

void AdMobInterstitial::LoadInterstitialAd() {
    std::shared_ptr<engine::ads::InterstitialAd> old;
    {
        std::lock_guard lock(mutex_);
        // Moving leaves the member null, so Show and IsLoaded see no ad while the old one is
        // destroyed outside the lock.
        old = std::move(_interstitialAd);
    }
    if (old) old->Destroy();
    engine::Log::Info("Loading the interstitial ad.");
    if (!client_ || _adUnitId.empty()) {
        engine::Log::Error(std::string("interstitial ad failed to load an ad with error : ") +
                           (client_ ? "no ad unit id" : "no ad network client"));
        Queue([](AdMobInterstitial& self) { self.OnInterstitialLoad.Invoke(false); });
        return;
    }
    std::shared_ptr<engine::ads::InterstitialAd> ad = client_->CreateInterstitial(_adUnitId);
    engine::ads::FullScreenAd::Listener l;
    l.loaded = [this](const std::string&) {
        engine::Log::Info("interstitial ad loaded");
        Queue([](AdMobInterstitial& self) { self.OnInterstitialLoad.Invoke(true); });
    };
    l.failedToLoad = [this](const std::string& error) {
        engine::Log::Error("interstitial ad failed to load an ad with error : " + error);
        Queue([](AdMobInterstitial& self) { self.OnInterstitialLoad.Invoke(false); });
    };
    l.closed = [this] {
        engine::Log::Info("Interstitial Ad full screen content closed.");
        Queue([](AdMobInterstitial& self) { self.OnInterstitialClosed.Invoke(); });
    };
    // An ad that could not be shown is replaced at once by a new load, whose result arrives
    // through OnInterstitialLoad.
    l.failedToShow = [this](const std::string& error) {
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error);
        LoadInterstitialAd();
    };
    l.opened = [] {
        Analytics::AdInterstitialShow();
        engine::Log::Info("Interstitial ad full screen content opened.");
    };
    ad->SetListener(std::move(l));
    {
        std::lock_guard lock(mutex_);
        // Stored before Load starts, so a handler told of success can already find the ad with
        // Show.
        _interstitialAd = ad;
    }
    ad->Load();
}

void AdMobInterstitial::Show() {
    std::shared_ptr<engine::ads::InterstitialAd> ad;
    {
        std::lock_guard lock(mutex_);
        // The copied pointer keeps the ad alive through Show even if another thread replaces it
        // meanwhile.
        ad = _interstitialAd;
    }
    if (!ad || !ad->CanShow()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing interstitial ad.");
    ad->Show();
}

bool AdMobInterstitial::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return _interstitialAd && _interstitialAd->CanShow();
}

// Can be called repeatedly, as the destructor may do after an explicit call: the second time the
// pointer is null.
void AdMobInterstitial::Dispose() {
    std::shared_ptr<engine::ads::InterstitialAd> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(_interstitialAd);
    }
    if (old) old->Destroy();
}

}  // namespace game
