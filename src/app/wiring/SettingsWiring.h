#pragma once

namespace app {

struct SceneContext;

// The settings window behind the main screen's settings button, the link dialog, the rating
// prompt and the privacy notice.
class SettingsWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
