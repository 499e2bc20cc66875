#pragma once
#include <climits>
#include <cstddef>
#include <vector>

namespace engine {

class Component;
class Timer;

// The scene's timers step: every owned timer whose owner is started, enabled and active is
// updated once a frame, in the owners' execution order.
//
// While the step stays the same from frame to frame the service does not touch a timer until
// the frame of its next expiry, which it counts ahead by the same float subtractions the
// frames would make; a timer read or changed in between is first brought to the value those
// updates would have given it. When the step changes (a window's nearly every frame) every
// running timer is updated every frame until it is steady again.
//
// Why: a full field holds hundreds of owned timers, most waiting seconds at a time (a box, a
// coin, a recharge); touching each only on its due frame keeps the step's cost to the timers
// that fire. Owners hold no timer code: they only hear OnFinish. TimerTest twins a scene-driven timer with one updated by hand.
class TimerService {
public:
    TimerService() = default;
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;
    ~TimerService();

    // The scene's step, once a frame (frame as Time::frameCount counts it).
    void Tick(long long frame, float step);
    // The owner was started, enabled, disabled or destroyed.
    void OwnerChanged(Component& owner);
    // The owners' execution order changed.
    void Sort();

    size_t runningCount() const { return running_.size() + pending_.size(); }

private:
    friend class Timer;
    void Refresh(Timer& t);
    void Start(Timer& t);
    void Stop(Timer& t);
    void Schedule(Timer& t);
    // The last frame whose update the timer has, or is owed by now.
    long long OwedFrame(const Timer& t) const;
    void CatchUp(const Timer& t, long long frame) const;
    void Forget(Timer& t);
    void Step(Timer& t, float step);
    static bool RunsBefore(const Timer* a, const Timer* b);

    std::vector<Timer*> running_;  // by the owners' execution order; null = left during a tick
    std::vector<Timer*> pending_;  // started during a tick, from the next frame
    bool lazy_ = false;            // timers are updated only on their due frames
    float lazyStep_ = 0;
    float lastStep_ = 0;
    long long lastFrame_ = LLONG_MIN;
    long long passed_ = 0;  // the last frame whose step has run
    long long tickFrame_ = 0;
    long long nextDue_ = LLONG_MAX;
    bool ticking_ = false;
    bool holes_ = false;
};

}  // namespace engine
