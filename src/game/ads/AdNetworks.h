#pragma once
#include <string>

namespace engine::ads {
class AdNetworkClient;
}

namespace game {

// The ad unit ids of one network, one per format (settings, not code).
struct AdUnitIds {
    std::string rewarded;
    std::string interstitial;
    std::string banner;
};

// The two networks the mediation uses. A missing client is a network that never fills.
struct AdNetworks {
    engine::ads::AdNetworkClient* admob = nullptr;
    AdUnitIds admobIds;
    engine::ads::AdNetworkClient* yandex = nullptr;
    AdUnitIds yandexIds;
};

}  // namespace game
