#pragma once
#include <functional>

#include "engine/events/Signal.h"

namespace engine {
class Component;
}

namespace game {

// A repeating countdown in seconds, advanced by its owner with the frame step. Expiry is
// noticed at the start of the first update that finds the time used up, so the next period
// starts from that update.
//
// An owner whose step does nothing but advance the timer calls Drive instead of Update and
// sleeps until the frame the timer is due. Meanwhile the timer owes the subtractions of the
// frames slept: it makes them, one by one as Update would, whenever it is read or changed,
// when the owner is disabled (Settle) and when the owner is called again, so every value it
// shows and every expiry is the one of a timer updated every frame.
class Timer {
public:
    Timer(float maxTimerValue, bool isStop, std::function<void()> action);

    float MaxTimerValue() const { return maxTimerValue; }
    void SetMaxTimerValue(float value) {
        Interrupt();
        maxTimerValue = value;
    }
    float TimerValue() const {
        CatchUp();
        return timerValue;
    }
    void SetTimerValue(float value) {
        Interrupt();
        timerValue = value;
    }
    bool IsStop() const { return isStop; }
    void SetIsStop(bool value) {
        Interrupt();
        isStop = value;
    }

    void Update(float delta) {
        if (isStop) return;
        if (timerValue <= 0.f) Expire();
        // Read again: a callback may have reset the timer or changed its period.
        timerValue -= delta;
    }
    void Reset() {
        Interrupt();
        timerValue = maxTimerValue;
    }
    // 0 just after a reset, 1 at expiry; not clamped.
    float GetProgress() const {
        CatchUp();
        return 1.f - timerValue / maxTimerValue;
    }

    // Update from the owner's step, after which the owner sleeps until the timer is due (for
    // good while stopped). The owner sleeps only once two frames in a row had the same step:
    // the scene wakes it when the step changes, and a step that changes every frame (a
    // window's) would make every frame work a sleep out for nothing.
    void Drive(engine::Component& owner, float delta);
    // For the owner's OnDisable: the frames slept are made up, and none are owed meanwhile.
    void Settle();

    engine::Signal<> OnFinish;

private:
    // Frames until a timer at `value` stepped by `delta` each frame is due: the first k >= 1
    // for which the value after k - 1 steps is used up; `last` gets that value. Stops at `cap`.
    static long long FramesUntilDue(float value, float delta, long long cap, float& last);
    void Expire();
    void CatchUp() const {
        if (sleeping_) CatchUpTo(Owed());
    }
    // A change ends the sleep: the owner works out a new one at its next call.
    void Interrupt() {
        if (sleeping_) Wake();
    }
    void Wake();
    long long Owed() const;  // the last frame whose update a timer driven every frame had
    void CatchUpTo(long long frame) const;

    float maxTimerValue;
    mutable float timerValue;
    bool isStop;

    engine::Component* owner_ = nullptr;
    bool sleeping_ = false;
    mutable long long updatedFrame_ = 0;  // frame of the last update made or made up
    long long sleptAt_ = 0;               // frame after whose update the owner fell asleep
    float sleepStep_ = 0;
    float lastDelta_ = 0;
    long long lastFrame_ = -1;
    // The last sleep worked out, kept for the next one from the same value and step (after
    // each expiry the value is the period less one step), with the value it ends at.
    float dueFrom_ = 0;
    float dueStep_ = 0;
    long long dueFrames_ = 0;
    float dueLast_ = 0;
};

}  // namespace game
