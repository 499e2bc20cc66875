#pragma once

namespace app {

struct SceneContext;

// The trusted-time manager and its no-internet window; wired after the features it times.
class TrustedTimeWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
