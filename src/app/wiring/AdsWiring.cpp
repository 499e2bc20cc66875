#include "app/wiring/AdsWiring.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/GameAssets.h"
#include "app/SceneContext.h"
#include "engine/ads/HouseAdClient.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/field/CameraController.h"
#include "game/ads/AdController.h"
#include "game/ads/AdMobBannerAd.h"
#include "game/ads/BottomPanelController.h"
#include "game/ads/Dispatcher.h"
#include "game/ads/MediationAds.h"
#include "game/ads/MediationBannerAd.h"
#include "game/ads/MediationInterstitialAd.h"
#include "game/ads/MediationRewardedAd.h"
#include "game/ads/VideoManager.h"
#include "game/ads/YandexBannerAd.h"
#include "game/services/Settings.h"
#include "game/ui/ads/HouseAdView.h"
#include "game/controllers/SpaceController.h"
#include "game/ui/space/SpaceUi.h"

namespace app {
namespace {

// Owns the two networks' clients for as long as the scene lives. Each frame it waits for the
// answers already due, so that a run at a fixed frame step sees them in the same frame
// whatever the machine's load (latency stays wall-clock time).
class AdClientHost : public engine::Component {
public:
    std::unique_ptr<engine::ads::HouseAdClient> admob, yandex;
    void Update(float) override {
        // AdMob first: its failures start Yandex loads.
        if (admob) admob->Sync();
        if (yandex) yandex->Sync();
    }
    std::string typeName() const override { return "AdClientHost"; }
};

nlohmann::json Describe(bool admobAvailable, bool loaded, bool onScreen) {
    return {{"network", admobAvailable ? "AdMob" : "Yandex"}, {"loaded", loaded}, {"onScreen", onScreen}};
}

}  // namespace

void AdsWiring::Wire(SceneContext& ctx) {
    engine::Scene& scene = ctx.scene;
    scene.root().AddChild("Dispatcher")->AddComponent<game::Dispatcher>();

    const engine::Services* services = scene.services();
    std::string error;
    std::optional<game::Settings> settings =
        services ? game::Settings::Load(game::Settings::PathIn(services->assetsDir), &error) : std::nullopt;
    if (!settings) {
        // The game runs on without ads rather than not at all.
        if (!error.empty()) engine::Log::Error("ads: " + error + "; no ad network");
        settings = game::Settings{};
    }

    auto* host = scene.root().AddChild("AdClients")->AddComponent<AdClientHost>();
    // After every other update, so that loads asked for in this frame are answered in it.
    host->setExecutionOrder(10000);
    game::AdNetworks& networks = ctx.adNetworks;
    networks.admobIds = {settings->adMobRewardedId, settings->adMobInterstitialId, settings->adMobBannerId};
    networks.yandexIds = {settings->yandexRewardedId, settings->yandexInterstitialId, settings->yandexBannerId};
    if (ctx.options.ads != "off") {
        std::map<std::string, engine::ads::HouseAdSettings> house{{"admob", {}}, {"yandex", {}}};
        std::string e = house["admob"].Read(settings->adMobHouse, "settings ads.admob.house");
        if (e.empty()) e = house["yandex"].Read(settings->yandexHouse, "settings ads.yandex.house");
        if (e.empty() && !ctx.options.ads.empty()) e = engine::ads::ApplyAdsOverrides(ctx.options.ads, house);
        if (!e.empty()) engine::Log::Error("ads: " + e + "; the house ads keep their defaults");
        host->admob = std::make_unique<engine::ads::HouseAdClient>("AdMob", house["admob"]);
        host->yandex = std::make_unique<engine::ads::HouseAdClient>("Yandex", house["yandex"]);
        networks.admob = host->admob.get();
        networks.yandex = host->yandex.get();
    }

    // House ads cover everything, windows included.
    engine::Node* layer = ctx.canvas->AddChild("HouseAdLayer");
    layer->editRect() = engine::RectTransform::Stretch();
    auto* view = layer->AddComponent<game::HouseAdView>();
    view->Build(*layer, ctx.pictures, ctx.translation);
    for (auto* client : {host->admob.get(), host->yandex.get()})
        if (client) client->SetPresenter(view, view->lifetime());
    ctx.houseAds = view;

    // The mediators must exist before the video manager's first preload.
    auto* mediation = ctx.mediationAds = scene.root().AddChild("MediationAds")->AddComponent<game::MediationAds>(networks);
    mediation->setExecutionOrder(-50);
    scene.root().AddChild("VideoManager")->AddComponent<game::VideoManager>();
    ctx.adController = scene.root().AddChild("AdController")->AddComponent<game::AdController>(*ctx.gm);

    auto* bottom = scene.root().AddChild("BottomPanelController")->AddComponent<game::BottomPanelController>();
    bottom->mediationAds = mediation;
    // The bottom row rises above the banner; the wall's columns stand above the floor anyway.
    bottom->alsoLifted = ctx.screen.bottomRow;
    // The map is a screen of its own, laid out for the whole of it.
    engine::Node* map = ctx.space && ctx.space->spaceUi ? ctx.space->spaceUi->node() : nullptr;
    bottom->onLifted = [screen = ctx.screen, camera = ctx.field.cameraController, windows = ctx.windows, map, bottom] {
        if (camera) camera->SetClearScreen(screen.FieldFraction());
        // Windows keep to the screen the banner leaves.
        if (windows) windows->editRect() = engine::RectTransform::Stretch(0, bottom->lift(), 0, 0);
        if (map) map->editRect() = engine::RectTransform::Stretch(0, -bottom->lift(), 0, 0);
    };

    ctx.hooks.AddDump("ads", [mediation, view] {
        nlohmann::json out = nlohmann::json::object();
        const auto& shown = view->state();
        if (auto* r = mediation->rewarded())
            out["rewarded"] = Describe(r->AdMobAvailable(), r->IsLoaded(), shown.fullScreen && shown.rewarded);
        if (auto* i = mediation->interstitial())
            out["interstitial"] = Describe(i->AdMobAvailable(), i->IsLoaded(), shown.fullScreen && !shown.rewarded);
        if (auto* b = mediation->banner()) {
            const bool loaded = b->AdMobAvailable() ? b->_adMobBannerAd->IsLoaded() : b->_yandexBannerAd->IsLoaded();
            out["banner"] = Describe(b->AdMobAvailable(), loaded, shown.banner);
            out["banner"]["height"] = shown.banner ? shown.bannerHeight : 0.f;
        }
        if (shown.fullScreen) {
            out["onScreen"] = {{"network", shown.network},
                               {"format", shown.rewarded ? "rewarded" : "interstitial"},
                               {"remaining", shown.remaining},
                               {"watched", shown.watched}};
        }
        if (shown.banner) out["bannerNetwork"] = shown.bannerNetwork;
        return out;
    });
}

}  // namespace app
