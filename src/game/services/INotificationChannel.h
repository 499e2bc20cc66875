#pragma once

namespace game {

// The local-notification service as the game manager sees it at start-up: register the
// channel and ask for the permission to post. Reminder scheduling lives elsewhere.
class INotificationChannel {
public:
    virtual ~INotificationChannel() = default;
    virtual void Init() = 0;
};

}  // namespace game
