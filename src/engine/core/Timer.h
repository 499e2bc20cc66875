#pragma once
#include <functional>

#include "engine/events/Signal.h"

namespace engine {

class Component;
class TimerService;

// A repeating countdown in seconds. Expiry is noticed at the start of the first update that
// finds the time used up, so the next period starts from that update.
//
// A timer made with an owner is the scene's to drive: it is updated once a frame, after the
// Update step, with the frame's step, while its owner is started, enabled and active; the
// owner needs no Update of its own and only hears OnFinish. A timer without an owner is
// updated by whoever holds it.
class Timer {
public:
    Timer(float maxTimerValue, bool isStop, std::function<void()> action);
    Timer(Component& owner, float maxTimerValue, bool isStop, std::function<void()> action);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    float MaxTimerValue() const { return maxTimerValue_; }
    void SetMaxTimerValue(float value);
    float TimerValue() const;
    void SetTimerValue(float value);
    bool IsStop() const { return isStop_; }
    void SetIsStop(bool value);

    // One update by hand; for a timer with an owner it comes on top of the scene's.
    void Update(float delta);
    void Reset();
    // 0 just after a reset, 1 at expiry; not clamped.
    float GetProgress() const;

    Signal<> OnFinish;

private:
    friend class TimerService;
    friend class Component;
    void Step(float delta) {
        if (isStop_) return;
        if (timerValue_ <= 0.f) {
            timerValue_ = maxTimerValue_;
            OnFinish.Emit();
        }
        // Read again: a callback may have reset the timer or changed its period.
        timerValue_ -= delta;
    }
    // Brings the value up to the updates the scene owes it, then lets the scene know of a change.
    void CatchUp() const;
    void Changed();

    float maxTimerValue_;
    mutable float timerValue_;
    bool isStop_;

    Component* owner_ = nullptr;
    TimerService* service_ = nullptr;
    Timer* nextOfOwner_ = nullptr;
    // Kept by the service while the owner lets the timer run.
    bool running_ = false;
    mutable long long valueFrame_ = 0;  // the last frame whose update timerValue_ holds
    long long dueFrame_ = 0;            // the next frame it has to be updated in
    // The last count of frames to expiry, from a value and a step: after each expiry the value
    // is the period less one step, so one count serves every period.
    float dueFrom_ = 0;
    float dueStep_ = 0;
    long long dueFrames_ = 0;
    float dueLast_ = 0;  // the value on the frame before the expiry
    long long dueBase_ = 0;
    unsigned long long serial_;  // orders the timers of one owner
};

}  // namespace engine
