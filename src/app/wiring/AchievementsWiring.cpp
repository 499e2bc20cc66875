/*
 * Connects the achievement controller to its window, its button and the scene's named window
 * commands. The window is instantiated first because the controller keeps a pointer to its
 * component. Presses and named commands then lead into Open and Close, while alarm and waiting
 * changes go out to the button through callbacks.
 */
#include "app/wiring/AchievementsWiring.h"

#include "app/SceneContext.h"
#include "app/wiring/WindowWiring.h"
#include "engine/core/Scene.h"
#include "game/controllers/AchievementController.h"
#include "game/pool/Pool.h"
#include "game/ui/achievements/AchievementButton.h"
#include "game/ui/achievements/AchievementPrefabs.h"
#include "game/ui/achievements/AchievementWindow.h"

namespace app {

void AchievementsWiring::Wire(SceneContext& ctx) {
    ctx.pool->RegisterPrefab(game::PoolObject::ACHIEVE_CELL, game::AchievementPrefabs::Cell(ctx.pictures));
    engine::Node* windowNode = ctx.windows->Instantiate(game::AchievementPrefabs::Window(ctx.pictures), "AchievementWindow");
    WindowWiring::PlaceUnderAlerts(ctx, *windowNode);
    // The callbacks below capture this pointer by value rather than ctx, so the controller must
    // outlive them.
    auto* achievements = ctx.achievements;
    achievements->achievementWindow = windowNode->GetComponent<game::AchievementWindow>();
    achievements->_effectController = ctx.effects;

    // When no button comes back, both callbacks are left untouched, and the window can still be
    // opened by name.
    if (game::AchievementButton* button = game::AchievementPrefabs::DecorateButton(ctx.screen, ctx.pictures)) {
        achievements->hooks.alarmVisible = [button](bool visible) { button->AlarmVisible(visible); };
        achievements->showWaiting = [button](int waiting) { button->ShowWaiting(waiting); };
    }
    WindowWiring::OnClose(*windowNode, [achievements] { achievements->Close(); });
    WindowWiring::OnPress(ctx.screen.achievementsButton, [achievements] { achievements->Open(); });
    ctx.windowOpeners["achievements"] = [achievements] { achievements->Open(); };
    ctx.windowClosers["achievements"] = [achievements] { achievements->Close(); };
}

}  // namespace app
