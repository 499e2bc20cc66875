/*
 * Registers a dump section that lists the scheduled notifications with the seconds left until each
 * one.
 */
#include "app/wiring/NotificationsWiring.h"

#include <chrono>
#include <cmath>

#include "app/SceneContext.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/platform/notify/NotificationService.h"

namespace app {

void NotificationsWiring::Wire(SceneContext& ctx) {
    engine::Services* services = ctx.scene.services();
    ctx.hooks.AddDump("notifications", [services] {
        nlohmann::json list = nlohmann::json::array();
        // With no platform services or no notification service the section is an empty list, not
        // an error.
        if (!services || !services->notifications) return list;
        const auto now = std::chrono::system_clock::now();
        for (const auto& n : services->notifications->Scheduled()) {
            // Rounded up and never below zero: 0.2 seconds left is shown as 1, and a time 3
            // seconds past as 0.
            const double left = std::chrono::duration<double>(n.fireAt - now).count();
            list.push_back({{"id", n.id},
                            {"seconds", static_cast<long long>(std::ceil(std::max(0.0, left)))},
                            {"title", n.title},
                            {"text", n.text},
                            {"openParameter", n.openParameter}});
        }
        return list;
    });
}

}  // namespace app
