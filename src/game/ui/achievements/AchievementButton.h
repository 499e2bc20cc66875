#pragma once
#include "engine/core/Component.h"

namespace game {

class AlarmUI;
class StarsHolder;

// The achievements button of the main screen: its badge, and stars counting the rewards that
// wait to be collected. A plain component, not a window, so that the open windows list only
// windows.
class AchievementButton : public engine::Component {
public:
    AlarmUI* alarm = nullptr;
    StarsHolder* stars = nullptr;

    void Start() override;
    void AlarmVisible(bool flag);
    // Shows one star per waiting reward, up to the stars there are.
    void ShowWaiting(int count);

    std::string typeName() const override { return "AchievementButton"; }

private:
    bool alarmVisible_ = false;
    int waiting_ = 0;
};

}  // namespace game
