#include "app/wiring/AdsWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Scene.h"
#include "game/ads/AdController.h"
#include "game/ads/Dispatcher.h"
#include "game/ads/MediationAds.h"
#include "game/ads/VideoManager.h"

namespace app {

void AdsWiring::Wire(SceneContext& ctx) {
    engine::Scene& scene = ctx.scene;
    scene.root().AddChild("Dispatcher")->AddComponent<game::Dispatcher>();
    // The mediators must exist before the video manager's first preload.
    auto* mediation = ctx.mediationAds = scene.root().AddChild("MediationAds")->AddComponent<game::MediationAds>(ctx.adNetworks);
    mediation->setExecutionOrder(-50);
    scene.root().AddChild("VideoManager")->AddComponent<game::VideoManager>();
    auto* adController = ctx.adController = scene.root().AddChild("AdController")->AddComponent<game::AdController>();
    adController->_gameManager = ctx.gm;
}

}  // namespace app
