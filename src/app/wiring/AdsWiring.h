#pragma once

namespace app {

struct SceneContext;

// The main-thread dispatcher, the ad mediation, the video manager and the interstitial pacing.
class AdsWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
