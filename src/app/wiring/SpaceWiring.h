#pragma once

namespace app {

struct SceneContext;

// The planet map, its buy window and its controller, opened by the main screen's map button.
class SpaceWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
