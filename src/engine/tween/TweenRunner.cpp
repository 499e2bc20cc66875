#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

void TweenRunner::Awake() {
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
    // The list keeps each tween alive while its callbacks run: nothing takes one out of it
    // before the sweep below (KillEverything waits for it), so no reference is taken here.
    const size_t n = tweens_.size();
    stepping_ = true;
    for (size_t i = 0; i < n; ++i) {
        TweenCore* core = tweens_[i].get();
        if (core->killed || core->nested || core->paused || core->complete) continue;
        core->Advance(core->unscaled ? unscaledDt : dt);
        if (core->complete && core->autoKill) core->MarkKilled();
    }
    stepping_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->nested; });
}

void TweenRunner::Add(std::shared_ptr<TweenCore> core) {
    if (core) tweens_.push_back(std::move(core));
}

int TweenRunner::KillAll(const void* target, bool complete) {
    if (!target) return 0;
    // Completing a tween runs callbacks that may add tweens (after the ones looked at here) or
    // kill any; only the one being killed is held, in case a callback clears the list.
    const size_t n = tweens_.size();
    int killed = 0;
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        TweenCore* core = tweens_[i].get();
        if (core->killed || core->nested || !core->Involves(target)) continue;
        if (complete) {
            auto held = tweens_[i];
            held->Kill(true);
        } else {
            core->Kill(false);
        }
        ++killed;
    }
    return killed;
}

void TweenRunner::KillEverything() {
    for (auto& core : tweens_) core->MarkKilled();
    if (!stepping_) tweens_.clear();  // else the step's sweep drops them
}

bool TweenRunner::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::shared_ptr<TweenCore>& c) {
        return !c->killed && !c->nested && !c->complete && c->Involves(target);
    });
}

int TweenRunner::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& c) {
        return !c->killed && !c->nested && !c->complete;
    }));
}

}  // namespace engine
