#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

TweenRunner::~TweenRunner() {
    if (last_ == this) last_ = nullptr;
}

TweenRunner* TweenRunner::Of(Scene& scene) {
    if (last_ && last_->scene() == &scene && !last_->lifetime().expired()) return last_;
    last_ = &scene.Provide<TweenRunner>();
    return last_;
}

bool TweenRunner::FullStepOnlyByDefault() {
    const char* v = std::getenv("CATORIUM_TWEENS_FULL_STEP_ONLY");
    return v && *v && std::strcmp(v, "0") != 0;
}

void TweenRunner::Awake() {
    pool_->fullStepOnly = FullStepOnlyByDefault();
    if (!registered_ && scene()) {
        scene()->AddFrameHook(this);
        registered_ = true;
    }
}

void TweenRunner::OnDestroy() {
    if (registered_ && scene()) scene()->RemoveFrameHook(this);
    registered_ = false;
    KillEverything();
}

void TweenRunner::OnFrame(Scene&, float dt, float unscaledDt) {
    // Callbacks may add tweens (they wait for the next frame) or kill any tween (just a flag).
    // Records are freed only after the loop, so none moves or changes hands under a callback;
    // one killed after its turn in the loop is dropped next frame.
    TweenPool& pool = *pool_;
    const size_t n = tweens_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        TweenRecord* record = tweens_[i];
        TweenRecord& r = *record;
        const float step = r.state.unscaled ? unscaledDt : dt;
        if (pool.fullStepOnly) {
            if (!Held(r.state)) {
                pool.Advance(r, step);
                if (r.state.complete && r.autoKill) pool.MarkKilled(r);
            }
        } else if ((Running(r.state) && pool.StepRunning(r, step)) || (r.state.deferred && pool.StillWaiting(r, step))) {
            pool.CountShortStep();
            tweens_[i] = nullptr;
            tweens_[kept++] = record;
            continue;
        } else if (!Held(r.state)) {
            // Only timelines that loop may wait (their first loop has read every start value).
            const bool mayWait = r.completedLoops > 0 && r.watch != kWatchNever;
            if (mayWait && pool.Defer(r, step)) {
                pool.CountShortStep();
            } else {
                if (pool.EndValue(r, step)) pool.CountShortStep();
                else pool.Advance(r, step);
                if (r.state.complete && r.autoKill) pool.MarkKilled(r);
            }
        }
        tweens_[i] = nullptr;  // what a callback walks over until the list is whole again
        // Parts leave the list for their sequence, which frees them with itself.
        if (r.state.nested) continue;
        if (r.state.killed)
            dropped_.push_back(r.self);
        else
            tweens_[kept++] = record;
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.begin() + static_cast<std::ptrdiff_t>(n));
    for (uint32_t index : dropped_) pool.Free(index);
    dropped_.clear();
}

TweenId TweenRunner::Create() {
    TweenId id = pool_->Create();
    tweens_.push_back(&pool_->at(id.index));
    return id;
}

int TweenRunner::KillAll(const void* target, bool complete) {
    if (!target) return 0;
    // Only the timelines tied to the target, in the runner's order. Completing a tween runs
    // callbacks that may add tweens (not looked at here) or kill any.
    const size_t base = found_.size();
    pool_->RootsOf(target, found_);
    const auto begin = found_.begin() + static_cast<std::ptrdiff_t>(base);
    std::sort(begin, found_.end(), [](const TweenRecord* a, const TweenRecord* b) { return a->serial < b->serial; });
    found_.erase(std::unique(begin, found_.end()), found_.end());
    const size_t end = found_.size();
    int killed = 0;
    for (size_t i = base; i < end; ++i) {
        TweenRecord& r = *found_[i];
        if (r.state.killed || r.state.nested || !pool_->Involves(r, target)) continue;
        pool_->Kill(r, complete);
        ++killed;
    }
    found_.resize(base);
    return killed;
}

void TweenRunner::KillEverything() {
    for (TweenRecord* r : tweens_)
        if (r) pool_->MarkKilled(*r);
}

bool TweenRunner::IsTweening(const void* target) const {
    if (!target) return false;
    std::vector<TweenRecord*> roots;
    pool_->RootsOf(target, roots);
    return std::any_of(roots.begin(), roots.end(), [&](TweenRecord* r) {
        return !r->state.killed && !r->state.nested && !r->state.complete && pool_->Involves(*r, target);
    });
}

int TweenRunner::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenRecord* r) {
        return r && !r->state.killed && !r->state.nested && !r->state.complete;
    }));
}

}  // namespace engine
