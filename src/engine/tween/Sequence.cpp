#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace engine {

bool Sequence::Add(double at, const Tween& tween) {
    auto* seq = record();
    if (!seq || !tween.valid()) return false;
    if (tween.pool() != pool_) {
        Log::Warning("Sequence: a tween of another scene cannot be added");
        return false;
    }
    return pool_->Insert(*seq, at, tween.id());
}

Sequence& Sequence::Append(const Tween& tween) {
    auto* seq = record();
    if (!seq) return *this;
    // Read before Add, which can make the timeline longer.
    double at = pool_->LoopDuration(*seq);
    if (Add(at, tween)) seq->lastAppendAt = at;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* seq = record()) Add(seq->lastAppendAt, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    auto* seq = record();
    if (seq && Add(at, tween)) seq->lastAppendAt = at < 0 ? 0 : at;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* seq = record();
    if (!seq || seconds <= 0) return *this;
    seq->lastAppendAt = pool_->LoopDuration(*seq);
    // An item without a function only stretches the timeline: on a sequence of 2 seconds, an
    // interval of 0.5 puts it at 2.5, where the next Append starts.
    pool_->InsertCallback(*seq, seq->lastAppendAt + seconds, nullptr);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto* seq = record();
    if (!seq) return *this;
    seq->lastAppendAt = pool_->LoopDuration(*seq);
    pool_->InsertCallback(*seq, seq->lastAppendAt, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* seq = record()) pool_->InsertCallback(*seq, at, std::move(fn));
    return *this;
}

}  // namespace engine
