#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Signal.h"
#include "game/ads/AdNetworks.h"

namespace game {

class MediationBannerAd;
class MediationInterstitialAd;
class MediationRewardedAd;
class VideoRequest;

// The one way into the ads: makes the three format mediators at scene start and shows ads.
// Without configured networks every load fails: no video, no interstitial, no banner.
class MediationAds : public engine::Component {
public:
    MediationAds();
    explicit MediationAds(AdNetworks networks);
    ~MediationAds() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    int AddBannerLoaded(std::function<void(float, float)> handler);
    void RemoveBannerLoaded(int id);
    engine::Signal<> OnComplete;

    void ShowRewardedAd(std::shared_ptr<VideoRequest> request);
    void LoadRewardedAd(std::shared_ptr<VideoRequest> request);
    bool RewardedAdIsLoaded();

    // Null until the mediators exist (scene start, or the first rewarded call before it).
    MediationInterstitialAd* interstitial() const { return _mediationInterstitialAd.get(); }
    MediationRewardedAd* rewarded() const { return _mediationRewardedAd.get(); }
    MediationBannerAd* banner() const { return _mediationBannerAd.get(); }
    const AdNetworks& networks() const { return networks_; }

    std::string typeName() const override { return "MediationAds"; }

private:
    // Another component may ask for a video before this one's start step: the mediators are
    // made on first need.
    void Create();
    void DisposeAll();

    AdNetworks networks_;
    std::unique_ptr<MediationInterstitialAd> _mediationInterstitialAd;
    std::unique_ptr<MediationRewardedAd> _mediationRewardedAd;
    std::unique_ptr<MediationBannerAd> _mediationBannerAd;
};

}  // namespace game
