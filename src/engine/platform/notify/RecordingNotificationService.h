#pragma once
#include <map>
#include <mutex>

#include "engine/platform/notify/NotificationService.h"

namespace engine {

// Headless runs and tests: reminders are kept and logged, never shown. A reminder stays in
// the list after its fire time, as a shown notification would stay in the tray.
class RecordingNotificationService : public NotificationService {
public:
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) override;
    void RequestPermission() override;
    void Schedule(const ScheduledNotification& notification) override;
    void Cancel(int id) override;
    std::vector<ScheduledNotification> Scheduled() const override;

    const std::string& channelId() const { return channelId_; }

private:
    mutable std::mutex mutex_;
    std::map<int, ScheduledNotification> scheduled_;
    std::string channelId_;
};

}  // namespace engine
