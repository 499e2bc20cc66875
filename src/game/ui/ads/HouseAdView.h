#pragma once
#include <functional>
#include <string>

#include "engine/ads/HouseAdPresenter.h"
#include "engine/core/Component.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class KButton;
class KSlider;
class Translation;

// Puts the game's own promotions on the screen for the house-ad clients: a full-window
// promotion with a countdown, and the banner strip at the bottom. Node names (stable, for
// automation): HouseAd with HouseAdTag, HouseAdCountdown, HouseAdProgress, HouseAdClose and
// HouseAdWatch (shown once a video has run to its end); HouseBanner with HouseBannerText.
class HouseAdView : public engine::Component, public engine::ads::HouseAdPresenter {
public:
    // Builds the nodes under `layer` (a stretched node above every window).
    void Build(engine::Node& layer, const PictureLookup& pictures, Translation* translation);

    int Present(FullScreen ad) override;
    void Dismiss(int token) override;
    void ShowBanner(const std::string& network, float height) override;
    void HideBanner(const std::string& network) override;

    void Update(float dt) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct State {
        bool fullScreen = false;
        bool rewarded = false;
        bool watched = false;
        std::string network;
        float remaining = 0;
        bool banner = false;
        std::string bannerNetwork;
        float bannerHeight = 0;
    };
    const State& state() const { return state_; }

    std::string typeName() const override { return "HouseAdView"; }

private:
    void Close();
    void Refresh();
    void ShowBannerTag();
    std::string Text(int key) const;

    Translation* translation_ = nullptr;
    engine::Node* overlay_ = nullptr;
    engine::Text* tag_ = nullptr;
    engine::Text* countdown_ = nullptr;
    KSlider* progress_ = nullptr;
    engine::Node* close_ = nullptr;
    engine::Node* watch_ = nullptr;
    engine::Node* banner_ = nullptr;
    engine::Text* bannerTag_ = nullptr;
    FullScreen current_;
    int token_ = 0;
    int nextToken_ = 1;
    float total_ = 0;
    State state_;
};

}  // namespace game
