#pragma once

namespace app {

struct SceneContext;

// The room switcher with its panel, and the progress unlocks over the main-screen buttons.
class ProgressWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
