#include "app/wiring/SpaceWiring.h"

#include "app/GameAssets.h"
#include "app/SceneContext.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/controllers/MixingScaleController.h"
#include "game/controllers/SpaceController.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/KSlider.h"
#include "game/ui/space/BuyPlanetWindow.h"
#include "game/ui/space/SpacePrefabs.h"
#include "game/ui/space/SpaceUi.h"

namespace app {

void SpaceWiring::Wire(SceneContext& ctx) {
    engine::Node* mapNode = ctx.windows->Instantiate(game::SpacePrefabs::Map(ctx.pictures), "SpaceUi");
    engine::Node* buyNode = ctx.windows->Instantiate(game::SpacePrefabs::BuyPlanet(ctx.pictures), "BuyPlanetWindow");
    auto* map = mapNode->GetComponent<game::SpaceUi>();
    map->buyPlanetWindow = buyNode->GetComponent<game::BuyPlanetWindow>();

    auto* space = ctx.space = ctx.scene.root().AddChild("SpaceController")->AddComponent<game::SpaceController>(*ctx.gm);
    space->gameController = ctx.field.gameController;
    space->spaceUi = map;
    space->art = ctx.assets ? &ctx.assets->art : nullptr;
    if (ctx.mixing) {
        space->planetLevelLabel = ctx.mixing->levelLabel;
        space->levelSlider = ctx.mixing->mixingScale ? ctx.mixing->mixingScale->node() : nullptr;
    }
    if (engine::Node* close = mapNode->Find("SpaceClose"))
        if (auto* button = close->GetComponent<engine::Button>())
            button->onClick.AddPersistentListener([space] { space->Hide(); });
    if (game::KButton* mapButton = ctx.screen.feature(game::MainScreen::Feature::Map).button)
        mapButton->button()->onClick.AddPersistentListener([space] { space->Show(); });
}

}  // namespace app
