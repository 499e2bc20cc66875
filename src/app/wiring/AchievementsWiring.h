#pragma once

namespace app {

struct SceneContext;

// The achievements window: its rows in the pool, the window, the button's badge and stars.
class AchievementsWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
