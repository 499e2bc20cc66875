#include "game/utils/Timer.h"

namespace game {

Timer::Timer(float maxTimerValue_, bool isStop_, std::function<void()> action)
    : maxTimerValue(maxTimerValue_), timerValue(maxTimerValue_), isStop(isStop_) {
    if (action) OnFinish.Connect(std::move(action));
}

void Timer::Expire() {
    timerValue = maxTimerValue;
    OnFinish.Emit();
}

}  // namespace game
