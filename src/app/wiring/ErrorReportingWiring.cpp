/*
 * Adds the error writer and then the crash reporter, each on its own root node; neither is stored
 * in the context.
 */
#include "app/wiring/ErrorReportingWiring.h"

#include "app/SceneContext.h"
#include "engine/core/Scene.h"
#include "game/services/Crashlytics.h"
#include "game/services/ErrorWriter.h"

namespace app {

void ErrorReportingWiring::Wire(SceneContext& ctx) {
    ctx.scene.root().AddChild("ErrorWriter")->AddComponent<game::ErrorWriter>();
    ctx.scene.root().AddChild("Crashlytics")->AddComponent<game::Crashlytics>();
}

}  // namespace app
