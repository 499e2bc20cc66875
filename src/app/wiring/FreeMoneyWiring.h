#pragma once

namespace app {

struct SceneContext;

// The free booster and free gems offers of the main screen and their confirmation dialog.
class FreeMoneyWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
