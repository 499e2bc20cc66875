#include "app/wiring/PediaWiring.h"

#include "app/SceneContext.h"
#include "app/wiring/WindowWiring.h"
#include "engine/core/Scene.h"
#include "game/controllers/PediaController.h"
#include "game/controllers/Stat.h"
#include "game/controllers/StatsController.h"
#include "game/pool/Pool.h"
#include "game/ui/pedia/PediaPrefabs.h"
#include "game/ui/pedia/PediaWindow.h"
#include "game/ui/pedia/StatusWindow.h"

namespace app {

void PediaWiring::Wire(SceneContext& ctx) {
    ctx.pool->RegisterPrefab(game::PoolObject::PEDIA_CELL, game::PediaPrefabs::Cell(ctx.pictures));
    engine::Node* pediaNode = ctx.windows->Instantiate(game::PediaPrefabs::Window(ctx.pictures), "PediaWindow");
    // Above the encyclopedia, which opens it.
    engine::Node* statusNode = ctx.windows->Instantiate(game::PediaPrefabs::StatusWindow(ctx.pictures), "StatusWindow");
    WindowWiring::PlaceUnderAlerts(ctx, *pediaNode);
    WindowWiring::PlaceUnderAlerts(ctx, *statusNode);

    engine::Node& root = ctx.scene.root();
    auto* pedia = ctx.pedia = root.AddChild("PediaController")->AddComponent<game::PediaController>(*ctx.gm);
    pedia->pediaWindow = pediaNode->GetComponent<game::PediaWindow>();
    pedia->pictureLookup = ctx.pictures;
    auto* stats = ctx.stats = root.AddChild("StatsController")->AddComponent<game::StatsController>(*ctx.gm);
    stats->statusWindow = statusNode->GetComponent<game::StatusWindow>();
    root.AddChild("Stat")->AddComponent<game::Stat>(*ctx.gm);

    WindowWiring::OnPress(pediaNode->Find("PediaPrevious"), [pedia] { pedia->PreviousPlanet(); });
    WindowWiring::OnPress(pediaNode->Find("PediaNext"), [pedia] { pedia->NextPlanet(); });
    WindowWiring::OnPress(pediaNode->Find("StatsButton"), [stats] { stats->Show(); });
    WindowWiring::OnPress(ctx.screen.pediaButton, [pedia] { pedia->Open(); });
    ctx.windowOpeners["pedia"] = [pedia] { pedia->Open(); };
    ctx.windowOpeners["stats"] = [stats] { stats->Show(); };
    ctx.windowClosers["pedia"] = [pedia] { pedia->pediaWindow->Hide(); };
    ctx.windowClosers["stats"] = [stats] { stats->statusWindow->Hide(); };
}

}  // namespace app
