#pragma once

namespace app {

struct SceneContext;

// The booster countdown with its three labels on the main screen, and the booster window.
class BoostersWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
