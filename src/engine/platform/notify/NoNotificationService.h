#pragma once
#include "engine/platform/notify/NotificationService.h"

namespace engine {

// Reminders switched off for this run (--notifications none): everything is dropped.
class NoNotificationService : public NotificationService {
public:
    void RegisterChannel(const std::string&, const std::string&, const std::string&) override {}
    void RequestPermission() override;
    void Schedule(const ScheduledNotification& notification) override;
    void Cancel(int) override {}
    std::vector<ScheduledNotification> Scheduled() const override { return {}; }
};

}  // namespace engine
