#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Node;
class Component;
class TweenPool;
struct TweenRecord;

// A handle to a running tween (made by the Tweens factories). Copies reach the same tween; an
// empty handle ignores every call, so "kill the tween of the last hop" needs no null checks.
// Tweens start from the target's value when they first run (after their delay), so a tween
// made now and a tween started by a sequence later both pick up where the target stands.
// Once a tween has ended and its runner has dropped it, its handle answers as an ended tween
// (not active, not playing) and its calls touch nothing, whatever tween is built in its place.
class Tween {
public:
    Tween() = default;
    Tween(std::shared_ptr<TweenPool> pool, TweenId id);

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

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    int CompletedLoops() const;
    // One loop, without the delay.
    float Duration() const;
    float Elapsed() const;

    bool valid() const { return static_cast<bool>(pool_); }
    TweenId id() const { return id_; }
    const std::shared_ptr<TweenPool>& pool() const { return pool_; }

protected:
    // The record while it holds this tween. A timeline waiting behind hidden targets is
    // brought up to date before anyone looks.
    TweenRecord* record() const;

    std::shared_ptr<TweenPool> pool_;
    TweenId id_;
    // Records never move while their pool lives, and the handle keeps it alive; the generation
    // tells whether the record still holds this tween.
    TweenRecord* record_ = nullptr;
};

}  // namespace engine
