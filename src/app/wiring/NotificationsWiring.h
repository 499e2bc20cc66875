#pragma once

namespace app {

struct SceneContext;

// Reminders: the dump's "notifications" section.
class NotificationsWiring {
public:
    static void Wire(SceneContext& ctx);
};

}  // namespace app
