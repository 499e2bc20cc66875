/*
 * Keeps reminders in a map by id and logs what happens to them. Schedule, Cancel and Scheduled
 * take the same mutex, so the map is never read halfway through a change. An entry leaves only
 * through Cancel.
 */
#include "engine/platform/notify/RecordingNotificationService.h"

#include "engine/core/Log.h"

namespace engine {

void RecordingNotificationService::RegisterChannel(const std::string& id, const std::string& name, const std::string&) {
    std::lock_guard lock(mutex_);
    channelId_ = id;
    Log::Info("notifications: channel " + id + " (" + name + ") recorded");
}

void RecordingNotificationService::RequestPermission() {
    Log::Info("notifications: recording only, nothing is shown and no permission is needed");
}

void RecordingNotificationService::Schedule(const ScheduledNotification& n) {
    std::lock_guard lock(mutex_);
    scheduled_[n.id] = n;
    // Cut toward zero: 90.7 s ahead logs 90, and a time already past logs 0 or a negative number.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(n.fireAt - std::chrono::system_clock::now()).count();
    Log::Info("notifications: reminder " + std::to_string(n.id) + " in " + std::to_string(seconds) + " s: " + n.title);
}

void RecordingNotificationService::Cancel(int id) {
    std::lock_guard lock(mutex_);
    if (scheduled_.erase(id) > 0) Log::Info("notifications: reminder " + std::to_string(id) + " cancelled");
}

std::vector<ScheduledNotification> RecordingNotificationService::Scheduled() const {
    std::lock_guard lock(mutex_);
    std::vector<ScheduledNotification> out;
    // The map runs by ascending id, so reminders added as 7 then 3 come back as 3, 7.
    for (const auto& [id, n] : scheduled_) out.push_back(n);
    return out;
}

}  // namespace engine
