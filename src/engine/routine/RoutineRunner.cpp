#include "engine/routine/RoutineRunner.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

void DestroyChain(Routine::Handle h) {
    while (h) {
        auto child = h.promise().child;
        h.destroy();
        h = child;
    }
}

// Turns the wait a routine just asked for into a resumption time.
void ArmWait(Routine::promise_type& p, double now, long long frame) {
    p.resumeAtTime = -1;
    p.resumeAtFrame = -1;
    if (p.pendingSeconds >= 0) {
        p.resumeAtTime = now + p.pendingSeconds;
        p.pendingSeconds = -1;
    }
    if (p.pendingFrame) {
        p.resumeAtFrame = frame + 1;
        p.pendingFrame = false;
    }
}

bool Ready(const Routine::promise_type& p, double now, long long frame) {
    if (p.resumeAtTime >= 0 && now < p.resumeAtTime) return false;
    if (p.resumeAtFrame >= 0 && frame < p.resumeAtFrame) return false;
    return true;
}

void ReportException(Routine::promise_type& p) {
    if (!p.exception) return;
    try {
        std::rethrow_exception(p.exception);
    } catch (...) {
        Log::CurrentException("routine");
    }
    p.exception = nullptr;
}

}  // namespace

RoutineRunner::~RoutineRunner() { Clear(); }

namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr long long kNeverFrame = std::numeric_limits<long long>::max();
}  // namespace

int RoutineRunner::Start(const void* owner, Routine routine, double now, long long frame) {
    if (!routine.valid()) return 0;
    // Its wait is unknown until the next tick has looked at it: that tick walks the list.
    earliestTime_ = -1;
    earliestFrame_ = -1;
    const size_t index = entries_.size();
    const int id = nextId_++;
    entries_.push_back(Entry{id, owner, routine.Release()});
    ++running_[owner];
    // Runs synchronously to the first wait, ignoring the readiness test.
    ++depth_;
    const size_t outer = resuming_;
    resuming_ = index;
    bool finished = Resume(index, now, frame);
    resuming_ = outer;
    --depth_;
    bool stopped = entries_[index].stopped;
    if (finished) MarkStopped(index);
    if (depth_ == 0) Compact();
    return finished || stopped ? 0 : id;
}

bool RoutineRunner::Resume(size_t index, double now, long long frame) {
    // Walk to the innermost child; resume it; bubble completion up. The handle is read anew
    // each time: a resumption may start routines, which may move the list.
    for (;;) {
        Routine::Handle parent{};
        Routine::Handle h = entries_[index].handle;
        while (h.promise().child) {
            parent = h;
            h = h.promise().child;
        }
        auto& p = h.promise();
        if (!Ready(p, now, frame)) return false;
        h.resume();
        if (entries_[index].stopped) return false;
        if (!h.done()) {
            if (h.promise().child) {
                // Just started awaiting a child: run it at once up to its first wait.
                continue;
            }
            ArmWait(h.promise(), now, frame);
            return false;
        }
        ReportException(h.promise());
        if (!parent) return true;
        h.destroy();
        parent.promise().child = {};
        parent.promise().resumeAtTime = -1;
        parent.promise().resumeAtFrame = -1;
        // The parent goes on in the same frame.
    }
}

void RoutineRunner::NoteWait(Entry& e) {
    Routine::Handle h = e.handle;
    while (h.promise().child) h = h.promise().child;
    e.wakeTime = h.promise().resumeAtTime;
    e.wakeFrame = h.promise().resumeAtFrame;
    e.waitKnown = true;
}

void RoutineRunner::Expect(const Entry& e) {
    if (!e.waitKnown || (e.wakeTime < 0 && e.wakeFrame < 0)) {
        earliestTime_ = -1;
        earliestFrame_ = -1;
    } else if (e.wakeTime >= 0) {
        // Held back by its time (and maybe a frame too): ready no sooner than that time.
        earliestTime_ = std::min(earliestTime_, e.wakeTime);
    } else {
        earliestFrame_ = std::min(earliestFrame_, e.wakeFrame);
    }
}

void RoutineRunner::Tick(double now, long long frame) {
    if (now < earliestTime_ && frame < earliestFrame_) return;
    ++depth_;
    earliestTime_ = kNever;
    earliestFrame_ = kNeverFrame;
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        const Entry& at = entries_[i];
        if (at.stopped) continue;
        if (at.waitKnown && ((at.wakeTime >= 0 && now < at.wakeTime) || (at.wakeFrame >= 0 && frame < at.wakeFrame))) {
            Expect(at);
            continue;
        }
        const size_t outer = resuming_;
        resuming_ = i;
        const bool finished = Resume(i, now, frame);
        resuming_ = outer;
        if (finished) {
            MarkStopped(i);
            continue;
        }
        // Still at i: routines started meanwhile go to the end, and none leave before Compact.
        if (!entries_[i].stopped) {
            NoteWait(entries_[i]);
            Expect(entries_[i]);
        }
    }
    --depth_;
    Compact();
}

void RoutineRunner::MarkStopped(size_t index) {
    Entry& e = entries_[index];
    if (e.stopped) return;
    e.stopped = true;
    anyStopped_ = true;
    auto it = running_.find(e.owner);
    if (it != running_.end() && --it->second == 0) running_.erase(it);
}

void RoutineRunner::Stop(int id) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) MarkStopped(i);
    if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const void* owner) {
    auto it = running_.find(owner);
    if (it == running_.end()) return;
    // From the end, where the latest routines are, until all of the owner's are found.
    int left = it->second;
    // Most often the owner is disabled by its own routine, the one being resumed.
    if (resuming_ < entries_.size() && !entries_[resuming_].stopped && entries_[resuming_].owner == owner) {
        MarkStopped(resuming_);
        --left;
    }
    for (size_t i = entries_.size(); i-- > 0 && left > 0;) {
        if (entries_[i].stopped || entries_[i].owner != owner) continue;
        MarkStopped(i);
        --left;
    }
    if (depth_ == 0) Compact();
}

void RoutineRunner::Clear() {
    for (size_t i = 0; i < entries_.size(); ++i) MarkStopped(i);
    if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
    if (!anyStopped_) return;
    anyStopped_ = false;
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped) return false;
        DestroyChain(e.handle);
        return true;
    });
    entries_.erase(it, entries_.end());
}

bool RoutineRunner::IsRunning(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.stopped; });
}

int RoutineRunner::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
