/*
 * Passes badge and star changes to the widgets that are set; the waiting count is kept, so Start,
 * which clears the badge, can show a count given earlier.
 */
#include "game/ui/achievements/AchievementButton.h"

#include "game/ui/achievements/StarsHolder.h"
#include "game/ui/controls/AlarmUI.h"

namespace game {

void AchievementButton::Start() {
    started_ = true;
    AlarmVisible(false);
    ShowWaiting(waiting_);
}

void AchievementButton::AlarmVisible(bool flag) {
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
