#pragma once

namespace app {

struct SceneContext;

// The cat shop: its window, its rows in the pool, its controller, the shop button.
class ShopWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
