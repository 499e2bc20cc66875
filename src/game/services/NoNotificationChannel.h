#pragma once
#include "game/services/INotificationChannel.h"

namespace game {

// For runs without local notifications (desktop, headless): there is no channel to set up.
class NoNotificationChannel : public INotificationChannel {
public:
    void Init() override {}
};

}  // namespace game
