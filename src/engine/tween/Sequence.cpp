#include "engine/tween/Sequence.h"

namespace engine {

double Sequence::end() const { return core_ ? core_->LoopDuration() : 0; }

Sequence& Sequence::Append(const Tween& tween) {
    if (!core_) return *this;
    double at = end();
    if (core_->Insert(at, tween.core())) core_->lastAppendAt = at;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) core_->Insert(core_->lastAppendAt, tween.core());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (core_ && core_->Insert(at, tween.core())) core_->lastAppendAt = at < 0 ? 0 : at;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!core_ || seconds <= 0) return *this;
    core_->lastAppendAt = end();
    core_->InsertCallback(core_->lastAppendAt + seconds, nullptr);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!core_) return *this;
    core_->lastAppendAt = end();
    core_->InsertCallback(core_->lastAppendAt, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (core_) core_->InsertCallback(at, std::move(fn));
    return *this;
}

}  // namespace engine
