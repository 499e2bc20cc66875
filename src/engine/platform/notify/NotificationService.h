#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace engine {

// One reminder handed to the system: it shows `title` and `text` at `fireAt`, and opening it
// starts the application with `openParameter`.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string openParameter;
    std::chrono::system_clock::time_point fireAt;
};

// The system's local notifications: a channel, reminders scheduled with an explicit id (a new
// one replaces the old one with the same id), cancelling, and what was scheduled.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) = 0;
    // There is no permission to ask for on every system; this logs what the system offers.
    virtual void RequestPermission() = 0;
    virtual void Schedule(const ScheduledNotification& notification) = 0;
    // Removes a scheduled reminder, or the shown one, with this id; an unknown id is fine.
    virtual void Cancel(int id) = 0;
    // The reminders scheduled by this run and not yet due or cancelled, by id.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace engine
