#pragma once
#include "game/ui/controls/UIObject.h"

namespace game {

class AlarmUI;
class StarsHolder;

// The achievements button of the main screen: its badge, and stars counting the rewards that
// wait to be collected.
class AchievementButton : public UIObject {
public:
    AlarmUI* alarm = nullptr;
    StarsHolder* stars = nullptr;

    void Start() override;
    void AlarmVisible(bool flag);
    // Shows one star per waiting reward, up to the stars there are.
    void ShowWaiting(int count);

    std::string typeName() const override { return "AchievementButton"; }

private:
    bool started_ = false;
    int waiting_ = 0;
};

}  // namespace game
