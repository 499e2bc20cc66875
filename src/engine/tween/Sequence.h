#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline (made by Tweens::Sequence). Parts are added before the
// sequence first runs; a part that already runs or belongs to another sequence is refused with
// a log line. The timeline itself runs linearly: ease the parts. Endless parts play once.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(std::shared_ptr<TweenPool> pool, TweenId id) : Tween(std::move(pool), id) {}

    // After everything appended so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last part, interval or callback added.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    // The Tween setters, returning the sequence so chains keep going.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { Tween::SetLoops(count, type); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
    Sequence& OnStepComplete(std::function<void()> fn) { Tween::OnStepComplete(std::move(fn)); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
    Sequence& SetTarget(const Node* node) { Tween::SetTarget(node); return *this; }
    Sequence& SetTarget(const Component* component) { Tween::SetTarget(component); return *this; }

private:
    bool Add(double at, const Tween& tween);
};

}  // namespace engine
