#pragma once
#include <functional>

#include "engine/events/Signal.h"

namespace game {

// A repeating countdown in seconds, advanced by its owner with the frame step. Expiry is
// noticed at the start of the first update that finds the time used up, so the next period
// starts from that update.
class Timer {
public:
    Timer(float maxTimerValue, bool isStop, std::function<void()> action);

    float MaxTimerValue() const { return maxTimerValue; }
    void SetMaxTimerValue(float value) { maxTimerValue = value; }
    float TimerValue() const { return timerValue; }
    void SetTimerValue(float value) { timerValue = value; }
    bool IsStop() const { return isStop; }
    void SetIsStop(bool value) { isStop = value; }

    void Update(float delta) {
        if (isStop) return;
        if (timerValue <= 0.f) Expire();
        // Read again: a callback may have reset the timer or changed its period.
        timerValue -= delta;
    }
    void Reset() { timerValue = maxTimerValue; }
    // 0 just after a reset, 1 at expiry; not clamped.
    float GetProgress() const { return 1.f - timerValue / maxTimerValue; }

    engine::Signal<> OnFinish;

private:
    void Expire();
    float maxTimerValue;
    float timerValue;
    bool isStop;
};

}  // namespace game
