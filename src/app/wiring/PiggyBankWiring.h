#pragma once

namespace app {

struct SceneContext;

// The piggy bank, its window and the main screen's piggy-bank button.
class PiggyBankWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
