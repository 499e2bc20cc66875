#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/ads/AdNetworkClient.h"
#include "engine/ads/HouseAdSettings.h"

namespace engine::ads {

class AdWorker;
class HouseAdPresenter;

// A network client that serves the game's own promotions: fills (or fails) loads after the
// configured latency, answers on its own thread, and puts shown ads on the screen through the
// presenter. Each network the game mediates is served by its own instance. The ads it makes
// share its thread, so they may outlive the client object.
class HouseAdClient : public AdNetworkClient {
public:
    HouseAdClient(std::string name, HouseAdSettings settings);
    ~HouseAdClient() override;

    std::string Name() const override;
    std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, float width) override;

    // Main thread. `alive` expires when the presenter is gone; without one a shown ad closes at once.
    void SetPresenter(HouseAdPresenter* presenter, std::weak_ptr<const void> alive);
    // Waits until the answers due by now have been given.
    void Sync();
    const HouseAdSettings& settings() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace engine::ads
