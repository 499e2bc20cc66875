#pragma once

namespace app {

struct SceneContext;

// The magnet: its button on the main screen, its picture on the field, its controller.
class MagnetWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
