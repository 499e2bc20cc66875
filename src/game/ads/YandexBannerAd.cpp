/*
 * Makes a banner view once, in the constructor, and passes its load results through the Dispatcher
 * to the callbacks. Init needs a shared_ptr to own the object already, since weak_from_this gives
 * an empty pointer before that. Without a client or an ad unit id there is no view: Request then
 * reports failure through the same queued path, while Show and Hide do nothing.
 */
#include "game/ads/YandexBannerAd.h"

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Log.h"
#include "game/ads/Dispatcher.h"

namespace game {

YandexBannerAd::YandexBannerAd(engine::ads::AdNetworkClient* client, std::string adUnitId, float width)
    : client_(client), _adUnitId(std::move(adUnitId)) {
    if (client_ && !_adUnitId.empty()) {
        bannerView = client_->CreateBanner(_adUnitId, width);
        BannerSize = bannerView->GetSize();
    }
}

YandexBannerAd::~YandexBannerAd() { Dispose(); }

void YandexBannerAd::Init() {
    if (!bannerView) return;
    // Weak, so the listener held by the view does not keep this object alive; an answer that comes
    // after its end is dropped.
    std::weak_ptr<YandexBannerAd> weak = weak_from_this();
    engine::ads::BannerAd::Listener l;
    l.loaded = [weak] {
        Dispatcher::RunOnMainThread([weak] {
            auto self = weak.lock();
            if (!self) return;
            // Set before the callbacks run, so a handler that asks IsLoaded already gets true.
            self->_isLoaded = true;
            self->OnLoaded.Invoke(true);
            self->BannerLoaded.Invoke(self->BannerSize.width, self->BannerSize.height);
        });
    };
    l.failedToLoad = [weak](const std::string& error) {
        engine::Log::Error("Yandex banner failed to load: " + error);
        Dispatcher::RunOnMainThread([weak] {
            if (auto self = weak.lock()) {
                self->_isLoaded = false;
                self->OnLoaded.Invoke(false);
            }
        });
    };
    bannerView->SetListener(std::move(l));
}

void YandexBannerAd::Request() {
    if (bannerView) {
        bannerView->Load();
        return;
    }
    engine::Log::Error(std::string("Yandex banner failed to load: ") + (client_ ? "no ad unit id" : "no ad network client"));
    Dispatcher::RunOnMainThread([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->_isLoaded = false;
            self->OnLoaded.Invoke(false);
        }
    });
}

void YandexBannerAd::Show() {
    if (bannerView) bannerView->Show();
}

void YandexBannerAd::Hide() {
    if (bannerView) bannerView->Hide();
}

void YandexBannerAd::Dispose() {
    // A second call, such as the destructor's after an explicit Dispose, finds no view and only
    // clears OnLoaded again.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    OnLoaded.Clear();
}

}  // namespace game
