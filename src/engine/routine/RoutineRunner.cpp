#include "engine/routine/RoutineRunner.h"

#include <algorithm>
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

int RoutineRunner::Start(const void* owner, Routine routine, double now, long long frame) {
    if (!routine.valid()) return 0;
    Entry e{nextId_++, owner, routine.Release()};
    // Runs synchronously to the first wait, ignoring the readiness test.
    entries_.push_back(e);
    ++depth_;
    bool finished = Resume(e, now, frame);
    --depth_;
    bool stopped = IsStopped(e.id);
    if (finished) MarkStopped(e.id);
    if (depth_ == 0) Compact();
    return finished || stopped ? 0 : e.id;
}

bool RoutineRunner::Resume(Entry& e, double now, long long frame) {
    // Walk to the innermost child; resume it; bubble completion up.
    for (;;) {
        Routine::Handle parent{};
        Routine::Handle h = e.handle;
        while (h.promise().child) {
            parent = h;
            h = h.promise().child;
        }
        auto& p = h.promise();
        if (!Ready(p, now, frame)) return false;
        h.resume();
        if (IsStopped(e.id)) return false;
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

void RoutineRunner::Tick(double now, long long frame) {
    ++depth_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        const Entry& at = entries_[i];
        if (at.stopped) continue;
        if (at.waitKnown && ((at.wakeTime >= 0 && now < at.wakeTime) || (at.wakeFrame >= 0 && frame < at.wakeFrame)))
            continue;
        Entry copy = at;
        if (Resume(copy, now, frame)) {
            MarkStopped(copy.id);
            continue;
        }
        // Still at i: routines started meanwhile go to the end, and none leave before Compact.
        if (!entries_[i].stopped) NoteWait(entries_[i]);
    }
    --depth_;
    Compact();
}

bool RoutineRunner::IsStopped(int id) const {
    for (auto& e : entries_)
        if (e.id == id) return e.stopped;
    return true;
}

void RoutineRunner::MarkStopped(int id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
}

void RoutineRunner::Stop(int id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
    if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (depth_ == 0) Compact();
}

void RoutineRunner::Clear() {
    for (auto& e : entries_) e.stopped = true;
    if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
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
