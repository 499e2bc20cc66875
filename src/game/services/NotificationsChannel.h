#pragma once
#include "game/services/INotificationChannel.h"
#include "game/services/NotificationsController.h"

namespace game {

// What the game manager sets up at start-up: the reminders' channel and permission.
class NotificationsChannel : public INotificationChannel {
public:
    void Init() override { NotificationsController::Init(); }
};

}  // namespace game
