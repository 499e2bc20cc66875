#include "game/ads/MediationAds.h"

#include "engine/core/Scene.h"
#include "game/ads/Dispatcher.h"
#include "game/ads/MediationBannerAd.h"
#include "game/ads/MediationInterstitialAd.h"
#include "game/ads/MediationRewardedAd.h"
#include "game/controllers/VideoReward.h"

namespace game {

MediationAds::MediationAds() = default;
MediationAds::MediationAds(AdNetworks networks) : networks_(std::move(networks)) {}
MediationAds::~MediationAds() { DisposeAll(); }

void MediationAds::Awake() { scene()->Provide<Dispatcher>(); }

void MediationAds::Start() { Create(); }

void MediationAds::OnDestroy() { DisposeAll(); }

void MediationAds::Create() {
    // The rewarded pointer stands for all three, since it is never reset. Without a scene nothing
    // is built, and a later call tries again.
    if (_mediationRewardedAd || !scene()) return;
    engine::Scene* s = scene();
    _mediationInterstitialAd = std::make_unique<MediationInterstitialAd>(networks_);
    // Ad events can come on a network thread, so they go through the Dispatcher. life is checked
    // when the action runs, because the component can be gone by then.
    auto raise = [s, life = lifetime()](VideoReward::EventType type) {
        Dispatcher::RunOnMainThread([s, life, type] {
            if (!life.expired()) s->events().Raise(VideoReward::Event{type});
        });
    };
    _mediationRewardedAd = std::make_unique<MediationRewardedAd>(networks_, raise);
    _mediationBannerAd = std::make_unique<MediationBannerAd>(networks_, s->canvasSize().x);
    // Comes last because a handler may call AddBannerLoaded at once; that re-enters Create, which
    // returns at its first line.
    OnComplete.Emit();
}

// Runs from OnDestroy and again from the destructor; each mediator's disposed_ flag turns the
// second round into nothing.
void MediationAds::DisposeAll() {
    // The rewarded mediator first, then the interstitial, then the banner.
    if (_mediationRewardedAd) _mediationRewardedAd->Dispose();
    if (_mediationInterstitialAd) _mediationInterstitialAd->Dispose();
    if (_mediationBannerAd) _mediationBannerAd->Dispose();
}

void MediationAds::ShowInterstitial() {
    Create();
    if (_mediationInterstitialAd) _mediationInterstitialAd->Show();
}

void MediationAds::ShowBanner() {
    Create();
    if (_mediationBannerAd) _mediationBannerAd->Request();
}

void MediationAds::HideBanner() {
    if (_mediationBannerAd) _mediationBannerAd->Hide();
}

int MediationAds::AddBannerLoaded(std::function<void(float, float)> handler) {
    Create();
    // 0 means that nothing was subscribed; the mediator's own ids start at 1.
    return _mediationBannerAd ? _mediationBannerAd->AddBannerLoaded(std::move(handler)) : 0;
}

void MediationAds::RemoveBannerLoaded(int id) {
    if (_mediationBannerAd) _mediationBannerAd->RemoveBannerLoaded(id);
}

void MediationAds::ShowRewardedAd(std::shared_ptr<VideoRequest> request) {
    Create();
    if (_mediationRewardedAd) _mediationRewardedAd->Show(std::move(request));
}

void MediationAds::LoadRewardedAd(std::shared_ptr<VideoRequest> request) {
    Create();
    if (_mediationRewardedAd) _mediationRewardedAd->Request(std::move(request));
}

bool MediationAds::RewardedAdIsLoaded() {
    Create();
    return _mediationRewardedAd && _mediationRewardedAd->IsLoaded();
}

}  // namespace game
