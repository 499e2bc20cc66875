#include "game/utils/Timer.h"

namespace game {

Timer::Timer(float maxTimerValue_, bool isStop_, std::function<void()> action)
    : maxTimerValue(maxTimerValue_), timerValue(maxTimerValue_), isStop(isStop_) {
    if (action) OnFinish.Connect(std::move(action));
}

void Timer::Update(float delta) {
    if (isStop) return;
    if (timerValue <= 0.f) {
        timerValue = maxTimerValue;
        OnFinish.Emit();
    }
    // Read again: a callback may have reset the timer or changed its period.
    timerValue -= delta;
}

}  // namespace game
