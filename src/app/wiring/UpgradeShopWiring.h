#pragma once

namespace app {

struct SceneContext;

// The upgrade shop: its window, its rows in the pool, its controller, the upgrades button.
class UpgradeShopWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
