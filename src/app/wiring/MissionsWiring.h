#pragma once

namespace app {

struct SceneContext;

// Missions: the screen and its controller, the countdown with its label and badges on the
// missions and map buttons, the `open missions` window name and the dump's "missions".
class MissionsWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
