#pragma once

namespace app {

struct SceneContext;

// Keeps every room's walking area inside the part of the screen the main screen leaves free,
// so nothing that walks or lands on the field hides under a control.
class WalkingAreaWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
