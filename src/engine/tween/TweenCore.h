#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// The timeline behind a Tween handle: either a value tween (capture + apply) or a sequence of
// nested timelines and callbacks. Its state is a function of its elapsed time, so a frame of
// any length lands on the same values; callbacks fire for every loop end crossed on the way.
class TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> core;  // null for a callback item
        std::function<void()> callback;
    };

    // --- settings
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    const void* targetKey = nullptr;
    std::weak_ptr<const void> life;
    bool linked = false;  // life was set: the tween dies with it
    std::function<void(bool relative)> capture;  // reads the start value on first run
    std::function<void(float eased)> apply;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;

    // --- sequence
    bool isSequence = false;
    std::vector<Item> items;
    double lastAppendAt = 0;

    // --- state
    bool killed = false;
    bool paused = false;
    bool complete = false;
    bool nested = false;
    bool captured = false;
    double elapsed = 0;
    int completedLoops = 0;

    void Link(const void* key, std::weak_ptr<const void> token);
    bool locked() const { return captured || elapsed > 0; }
    // False once this or a nested target was destroyed.
    bool alive() const {
        if (linked && life.expired()) return false;
        return items.empty() || PartsAlive();
    }
    bool Involves(const void* key) const;

    double LoopDuration() const {
        if (!isSequence) return duration > 0 ? duration : 0;
        return cachedLoopDuration_ >= 0 ? cachedLoopDuration_ : SequenceDuration();
    }
    // Delay plus every loop; a very large number for endless loops.
    double FullDuration() const {
        const int n = loopCount();
        if (n < 0) return 1e12;
        return std::max(0.f, delay) + LoopDuration() * n;
    }

    // Moves to elapsed time t. Forward moves fire the callbacks crossed when fire is set.
    void Goto(double t, bool fire);
    void Advance(double dt) { Goto(elapsed + dt, true); }
    void Complete();
    void Kill(bool completeFirst = false);
    // Marks this and every nested part dead, without callbacks.
    void MarkKilled();
    void Restart();

    // Appends to a sequence's timeline; false (with a log line) when the part cannot be used.
    bool Insert(double at, const std::shared_ptr<TweenCore>& part);
    void InsertCallback(double at, std::function<void()> fn);

private:
    bool PartsAlive() const;
    double SequenceDuration() const;
    int loopCount() const { return loops < 0 ? -1 : (loops == 0 ? 1 : loops); }
    void RenderLocal(double local, bool fire);
    void RenderLoop(int loopIndex, double position, bool fire);
    void RenderChildren(double seqPos, bool fire);
    void RewindChildren();
    bool Fire(const std::function<void()>& fn);

    double seqPos_ = -1;  // last sequence position rendered; -1 = before the start
    double cachedLoopDuration_ = -1;
};

}  // namespace engine
