#pragma once

namespace app {

struct SceneContext;

// The error log and the crash reporter's start. Wired before anything else, so that errors
// of the game's own set-up reach Errors.txt too.
class ErrorReportingWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
