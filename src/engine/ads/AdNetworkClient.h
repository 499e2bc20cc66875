#pragma once
#include <memory>
#include <string>

#include "engine/ads/BannerAd.h"
#include "engine/ads/FullScreenAd.h"

namespace engine::ads {

// The client library of one advertising network: makes ad objects for its ad unit ids.
class AdNetworkClient {
public:
    virtual ~AdNetworkClient() = default;

    virtual std::string Name() const = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // width: the banner's width in canvas units (the safe area's width).
    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, float width) = 0;
};

}  // namespace engine::ads
