#include "engine/tween/Tween.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenPool.h"

namespace engine {

Tween::Tween(std::shared_ptr<TweenPool> pool, TweenId id)
    : pool_(std::move(pool)), id_(id), record_(pool_ ? pool_->Find(id_) : nullptr) {}

TweenRecord* Tween::record() const {
    TweenRecord* r = record_;
    if (!r || !r->inUse || r->generation != id_.generation) return nullptr;
    pool_->CatchUpIfWaiting(*r);
    return r;
}

bool Tween::IsActive() const {
    auto* r = record();
    return r && !r->state.killed;
}

bool Tween::IsPlaying() const {
    auto* r = record();
    return r && !r->state.killed && !r->state.paused && !r->state.complete;
}

bool Tween::IsComplete() const {
    auto* r = record();
    return r && r->state.complete;
}

int Tween::CompletedLoops() const {
    auto* r = record();
    return r ? r->completedLoops : 0;
}

float Tween::Elapsed() const {
    auto* r = record();
    return r ? static_cast<float>(r->elapsed) : 0.f;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto* r = record();
    // A sequence that has started has already worked out the lengths of its parts, so a late delay
    // is ignored. A negative one counts as 0.
    if (r && !r->locked() && pool_->TimingOpen(*r)) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    auto* r = record();
    if (r && !r->locked() && pool_->TimingOpen(*r)) {
        r->loops = count < 0 ? -1 : count;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* r = record()) {
        r->onComplete = std::move(fn);
        // WatchParts lets a timeline wait unseen only if it has no callbacks, so the pool must
        // hear of a new one.
        pool_->Changed(*r);
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto* r = record()) {
        r->onStepComplete = std::move(fn);
        pool_->Changed(*r);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto* r = record()) r->state.unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    auto* r = record();
    // Capture works out the end value from this flag once.
    if (r && !r->state.captured) r->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* r = record()) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const Node* node) {
    auto* r = record();
    if (r && node) pool_->Link(*r, node, node->lifetime());
    return *this;
}

Tween& Tween::SetTarget(const Component* component) {
    auto* r = record();
    if (r && component) pool_->Link(*r, component, component->lifetime());
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* r = record()) pool_->Kill(*r, complete);
}

void Tween::Complete() {
    if (auto* r = record()) pool_->Complete(*r);
}

void Tween::Pause() {
    if (auto* r = record()) r->state.paused = true;
}

void Tween::Play() {
    if (auto* r = record()) r->state.paused = false;
}

void Tween::Restart() {
    if (auto* r = record()) pool_->Restart(*r);
}

float Tween::Duration() const {
    auto* r = record();
    return r ? static_cast<float>(pool_->LoopDuration(*r)) : 0.f;
}

}  // namespace engine
