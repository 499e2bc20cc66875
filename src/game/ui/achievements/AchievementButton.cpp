#include "game/ui/achievements/AchievementButton.h"

#include "game/ui/achievements/StarsHolder.h"
#include "game/ui/controls/AlarmUI.h"

namespace game {

// The badge starts hidden, but the controller may already have shown it for rewards that
// waited since the last run: its word stands.
void AchievementButton::Start() {
    AlarmVisible(alarmVisible_);
    ShowWaiting(waiting_);
}

void AchievementButton::AlarmVisible(bool flag) {
    alarmVisible_ = flag;
    if (alarm) alarm->SetIsActive(flag);
}

void AchievementButton::ShowWaiting(int count) {
    waiting_ = count;
    if (!stars) return;
    if (count > 0)
        stars->ShowStars(count);
    else
        stars->HideAllStars();
}

}  // namespace game
