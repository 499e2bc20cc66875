#include "engine/core/TimerService.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Timer.h"

namespace engine {
namespace {

// About 18 minutes at 60 frames a second: a timer that is never due (a step of zero) is
// looked at again after this many frames.
constexpr long long kMaxCount = 1 << 16;

bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

TimerService::~TimerService() {
    // Timers that outlive the scene (held outside their owner) must not reach back.
    for (auto* list : {&running_, &pending_})
        for (Timer* t : *list)
            if (t) {
                t->running_ = false;
                t->service_ = nullptr;
            }
}

bool TimerService::RunsBefore(const Timer* a, const Timer* b) {
    const Component* x = a->owner_;
    const Component* y = b->owner_;
    if (x->executionOrder_ != y->executionOrder_) return x->executionOrder_ < y->executionOrder_;
    if (x->addSerial_ != y->addSerial_) return x->addSerial_ < y->addSerial_;
    return a->serial_ < b->serial_;
}

void TimerService::OwnerChanged(Component& owner) {
    for (Timer* t = owner.timers_; t; t = t->nextOfOwner_) {
        t->service_ = this;
        Refresh(*t);
    }
}

void TimerService::Refresh(Timer& t) {
    const Component* o = t.owner_;
    const bool run = o && o->started_ && o->enabledCalled_ && !o->destroyed_ && !t.isStop_;
    if (run && !t.running_) Start(t);
    else if (!run && t.running_) Stop(t);
}

void TimerService::Start(Timer& t) {
    t.running_ = true;
    if (ticking_) {
        // Its first update comes with the next frame's.
        t.valueFrame_ = tickFrame_;
        pending_.push_back(&t);
        return;
    }
    t.valueFrame_ = passed_;
    running_.insert(std::upper_bound(running_.begin(), running_.end(), &t, RunsBefore), &t);
    if (lazy_) Schedule(t);
}

void TimerService::Stop(Timer& t) {
    CatchUp(t, OwedFrame(t));
    Forget(t);
}

void TimerService::Forget(Timer& t) {
    t.running_ = false;
    if (auto at = std::find(pending_.begin(), pending_.end(), &t); at != pending_.end()) {
        pending_.erase(at);
        return;
    }
    auto at = std::find(running_.begin(), running_.end(), &t);
    if (at == running_.end()) return;
    if (ticking_) {
        *at = nullptr;
        holes_ = true;
    } else {
        running_.erase(at);
    }
}

long long TimerService::OwedFrame(const Timer& t) const {
    if (!ticking_) return passed_;
    return t.valueFrame_ >= tickFrame_ ? tickFrame_ : tickFrame_ - 1;
}

void TimerService::CatchUp(const Timer& t, long long frame) const {
    // Awake, every running timer is updated every frame.
    if (!lazy_) return;
    long long frames = frame - t.valueFrame_;
    if (frames <= 0) return;
    // The whole count made when it was scheduled.
    if (t.valueFrame_ == t.dueBase_ && frames == t.dueFrames_ - 1 && Same(t.dueStep_, lazyStep_))
        t.timerValue_ = t.dueLast_;
    else
        for (; frames > 0; --frames) t.timerValue_ -= lazyStep_;
    t.valueFrame_ = frame;
}

void TimerService::Schedule(Timer& t) {
    if (!lazy_) return;
    const float value = t.timerValue_;
    if (!Same(t.dueFrom_, value) || !Same(t.dueStep_, lazyStep_) || t.dueFrames_ == 0) {
        // The first update k >= 1 that finds the value used up, counted as the updates count.
        long long frames = 1;
        float v = value;
        while (!(v <= 0.f) && frames < kMaxCount) {
            v -= lazyStep_;
            ++frames;
        }
        t.dueFrom_ = value;
        t.dueStep_ = lazyStep_;
        t.dueFrames_ = frames;
        t.dueLast_ = v;
    }
    t.dueBase_ = t.valueFrame_;
    t.dueFrame_ = t.valueFrame_ + t.dueFrames_;
    nextDue_ = std::min(nextDue_, t.dueFrame_);
}

void TimerService::Step(Timer& t, float step) {
    try {
        t.Step(step);
    } catch (...) {
        Log::CurrentException("timer");
    }
    t.valueFrame_ = tickFrame_;
}

void TimerService::Tick(long long frame, float step) {
    ticking_ = true;
    tickFrame_ = frame;
    const bool steady = lastFrame_ == frame - 1 && Same(step, lastStep_);
    if (lazy_ && !steady) {
        for (Timer* t : running_) CatchUp(*t, frame - 1);
        lazy_ = false;
    }
    lastFrame_ = frame;
    lastStep_ = step;
    // Callbacks may stop timers (their places are emptied) and start others (kept aside), so
    // the list neither moves nor grows while it is walked.
    bool scheduled = false;
    if (!lazy_) {
        for (size_t i = 0; i < running_.size(); ++i)
            if (Timer* t = running_[i]) Step(*t, step);
        if (steady) {
            lazy_ = true;
            lazyStep_ = step;
            scheduled = true;
        }
    } else if (nextDue_ <= frame) {
        for (size_t i = 0; i < running_.size(); ++i) {
            Timer* t = running_[i];
            if (!t || t->dueFrame_ > frame) continue;
            CatchUp(*t, frame - 1);
            Step(*t, step);
        }
        scheduled = true;
    }
    ticking_ = false;
    passed_ = frame;
    if (holes_) {
        std::erase(running_, nullptr);
        holes_ = false;
    }
    for (Timer* t : pending_) {
        running_.insert(std::upper_bound(running_.begin(), running_.end(), t, RunsBefore), t);
        Schedule(*t);
    }
    pending_.clear();
    if (scheduled && lazy_) {
        // Every due frame is counted again: the callbacks may have changed any timer.
        nextDue_ = LLONG_MAX;
        for (Timer* t : running_) {
            if (t->dueFrame_ <= frame || t->valueFrame_ != t->dueBase_) Schedule(*t);
            nextDue_ = std::min(nextDue_, t->dueFrame_);
        }
    }
}

void TimerService::Sort() { std::stable_sort(running_.begin(), running_.end(), RunsBefore); }

}  // namespace engine
