#include "app/wiring/UpgradeShopWiring.h"

#include "app/SceneContext.h"
#include "app/wiring/WindowWiring.h"
#include "engine/core/Scene.h"
#include "game/controllers/UpgradeShopController.h"
#include "game/pool/Pool.h"
#include "game/ui/upgrades/UpgradePrefabs.h"
#include "game/ui/upgrades/UpgradeWindow.h"

namespace app {

void UpgradeShopWiring::Wire(SceneContext& ctx) {
    ctx.pool->RegisterPrefab(game::PoolObject::UPGRADE_CELL, game::UpgradePrefabs::Cell(ctx.pictures));
    engine::Node* windowNode = ctx.windows->Instantiate(game::UpgradePrefabs::Window(ctx.pictures), "UpgradeWindow");
    WindowWiring::PlaceUnderAlerts(ctx, *windowNode);
    auto* shop = ctx.upgradeShop =
        ctx.scene.root().AddChild("UpgradeShopController")->AddComponent<game::UpgradeShopController>(*ctx.gm);
    shop->upgradeWindow = windowNode->GetComponent<game::UpgradeWindow>();
    WindowWiring::OnPress(ctx.screen.upgradesButton, [shop] { shop->OpenShop(); });
    ctx.windowOpeners["upgrades"] = [shop] { shop->OpenShop(); };
    ctx.windowClosers["upgrades"] = [shop] { shop->upgradeWindow->Hide(); };
}

}  // namespace app
