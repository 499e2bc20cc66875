#pragma once

namespace app {

struct SceneContext;

// The encyclopedia and the statistics: windows, cells in the pool, controllers, the
// encyclopedia button, and the statistics button inside the encyclopedia.
class PediaWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
