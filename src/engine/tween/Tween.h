#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Node;
class Component;

// A handle to a running tween (made by the Tweens factories). Copies share the tween; an empty
// handle ignores every call, so "kill the tween of the last hop" needs no null checks.
// Tweens start from the target's value when they first run (after their delay), so a tween
// made now and a tween started by a sequence later both pick up where the target stands.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // Waits this long before the first loop only.
    Tween& SetDelay(float seconds);
    // count = total number of plays; -1 plays forever. Yoyo plays every second loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> fn);
    // Called at the end of every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> fn);
    // True: runs on unscaled time (goes on while the game is paused by timeScale 0).
    Tween& SetUpdate(bool unscaledTime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // False keeps a finished tween so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // Ties a tween made with Tweens::To to an object: it stops when that object is destroyed
    // and Tweens::KillAll(object) finds it.
    Tween& SetTarget(const Node* node);
    Tween& SetTarget(const Component* component);

    // Stops the tween where it stands, or first jumps to its end (callbacks included).
    void Kill(bool complete = false);
    // Jumps to the end and fires the remaining callbacks; an endless tween ends its current loop.
    void Complete();
    void Pause();
    void Play();
    void Restart();

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && !core_->paused && !core_->complete; }
    bool IsComplete() const { return core_ && core_->complete; }
    int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
    // One loop, without the delay.
    float Duration() const { return core_ ? static_cast<float>(core_->LoopDuration()) : 0.f; }
    float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.f; }

    bool valid() const { return static_cast<bool>(core_); }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
