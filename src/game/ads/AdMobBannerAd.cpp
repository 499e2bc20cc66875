/*
 * Creates a banner through the network client, loads it and reports the outcome through callbacks.
 * The view's listener may be called away from the main thread, so each answer is posted to the
 * Dispatcher, and state changes and handlers run there. The posted work holds a weak pointer and
 * does nothing once the banner object is gone.
 */
#include "game/ads/AdMobBannerAd.h"

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Log.h"
#include "game/ads/Dispatcher.h"

namespace game {

AdMobBannerAd::AdMobBannerAd(engine::ads::AdNetworkClient* client, std::string adUnitId, float width)
    : client_(client), _adUnitId(std::move(adUnitId)), width_(width) {}

AdMobBannerAd::~AdMobBannerAd() { Dispose(); }

void AdMobBannerAd::LoadAd() {
    // An existing view is loaded again rather than replaced; one is still missing afterwards only
    // without a client or an ad unit id.
    if (!_bannerView) CreateBannerView();
    if (_bannerView) {
        _bannerView->Load();
        return;
    }
    engine::Log::Error(std::string("AdMob banner failed to load: ") + (client_ ? "no ad unit id" : "no ad network client"));
    // Posted like the network's own answers, so handlers do not run inside the LoadAd call.
    Dispatcher::RunOnMainThread([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->_isLoaded = false;
            self->OnBannerAdLoad.Invoke(false);
        }
    });
}

void AdMobBannerAd::CreateBannerView() {
    if (_bannerView) DestroyAd();
    if (!client_ || _adUnitId.empty()) return;
    std::shared_ptr<engine::ads::BannerAd> view = client_->CreateBanner(_adUnitId, width_);
    BannerSize = view->GetSize();
    std::weak_ptr<AdMobBannerAd> weak = weak_from_this();
    engine::ads::BannerAd::Listener l;
    l.loaded = [weak] {
        Dispatcher::RunOnMainThread([weak] {
            auto self = weak.lock();
            // The view may have been destroyed between the posting and this point, and GetSize
            // below needs it.
            if (!self || !self->_bannerView) return;
            self->_isLoaded = true;
            self->OnBannerAdLoad.Invoke(true);
            auto size = self->_bannerView->GetSize();
            self->BannerLoaded.Invoke(size.width, size.height);
        });
    };
    l.failedToLoad = [weak](const std::string& error) {
        engine::Log::Error("AdMob banner failed to load: " + error);
        Dispatcher::RunOnMainThread([weak] {
            if (auto self = weak.lock()) {
                self->_isLoaded = false;
                self->OnBannerAdLoad.Invoke(false);
            }
        });
    };
    // The listener is in place before LoadAd starts loading, so an early answer is not lost.
    view->SetListener(std::move(l));
    _bannerView = std::move(view);
}

void AdMobBannerAd::DestroyAd() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

void AdMobBannerAd::Show() {
    if (_bannerView) _bannerView->Show();
}

void AdMobBannerAd::Hide() {
    if (_bannerView) _bannerView->Hide();
}

void AdMobBannerAd::Dispose() {
    DestroyAd();
    OnBannerAdLoad.Clear();
}

}  // namespace game
