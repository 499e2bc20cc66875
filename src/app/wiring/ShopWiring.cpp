#include "app/wiring/ShopWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/controllers/AnimalShopController.h"
#include "game/pool/Pool.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/shop/ShopPrefabs.h"
#include "game/ui/shop/ShopWindow.h"
#include "app/wiring/WindowWiring.h"

namespace app {

void ShopWiring::Wire(SceneContext& ctx) {
    ctx.pool->RegisterPrefab(game::PoolObject::SHOP_CELL, game::ShopPrefabs::Cell(ctx.pictures));
    engine::Node* windowNode = ctx.windows->Instantiate(game::ShopPrefabs::Window(ctx.pictures), "ShopWindow");
    WindowWiring::PlaceUnderAlerts(ctx, *windowNode);
    auto* window = ctx.shopWindow = windowNode->GetComponent<game::ShopWindow>();

    auto* shop = ctx.animalShop = ctx.scene.root().AddChild("AnimalShopController")->AddComponent<game::AnimalShopController>(*ctx.gm);
    shop->shopWindow = window;
    shop->animalSpawner = ctx.field.animalSpawner;
    shop->_effectController = ctx.effects;

    WindowWiring::OnClose(*windowNode, [shop] { shop->CloseShop(); });
    WindowWiring::OnPress(ctx.screen.shopButton, [shop] { shop->OpenShop(); });
    ctx.windowOpeners["shop"] = [shop] { shop->OpenShop(); };
    ctx.windowClosers["shop"] = [shop] { shop->CloseShop(); };
}

}  // namespace app
