#pragma once

namespace app {

struct SceneContext;

// The tutorial over the main screen and the field; wired last, as it points at both.
class TutorialWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
