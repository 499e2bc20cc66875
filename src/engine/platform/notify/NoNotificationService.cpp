/*
 * Logs the id of each reminder it is asked to schedule and then forgets it, leaving the log as the
 * only trace.
 */
#include "engine/platform/notify/NoNotificationService.h"

#include "engine/core/Log.h"

namespace engine {

void NoNotificationService::RequestPermission() { Log::Info("notifications: off for this run, reminders are dropped"); }

void NoNotificationService::Schedule(const ScheduledNotification& n) {
    Log::Info("notifications: off, reminder " + std::to_string(n.id) + " dropped");
}

}  // namespace engine
