#pragma once
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

// Owns running routines and resumes them once per frame, after the components' updates.
// An exception escaping a routine ends that routine and is written to the log.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine up to its first wait. Returns its id (0 when it finished at once).
    int Start(const void* owner, Routine routine, double now, long long frame);
    void Stop(int id);
    void StopAll(const void* owner);
    void Clear();
    // Resumes every routine whose wait is over.
    void Tick(double now, long long frame);
    bool IsRunning(int id) const;
    int count() const;

private:
    struct Entry {
        int id;
        const void* owner;
        Routine::Handle handle;
        bool stopped = false;
        // The innermost routine's wait as it stood after its last resumption: only a
        // resumption changes it, so a frame can pass over a routine still waiting without
        // walking to it.
        bool waitKnown = false;
        double wakeTime = -1;
        long long wakeFrame = -1;
    };
    static void NoteWait(Entry& e);
    // Resumes the innermost running child of the entry at `index`; true when the whole chain
    // finished. Entries keep their places until Compact, which waits for the outermost call.
    bool Resume(size_t index, double now, long long frame);
    // Widens the next tick's earliest wake to take in this entry's wait.
    void Expect(const Entry& e);
    void Compact();
    void MarkStopped(size_t index);

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
    // A tick before both of these finds every routine still waiting, and does nothing. A
    // routine whose wait is not known yet (just started) brings them down to the start.
    double earliestTime_ = -1;
    long long earliestFrame_ = -1;
    // Some entry is stopped and waits for Compact.
    bool anyStopped_ = false;
    // Routines not stopped, by owner: every component that is disabled asks StopAll, most own
    // none, and a full field keeps dozens of entries to walk.
    std::unordered_map<const void*, int> running_;
    // The entry being resumed, if any.
    size_t resuming_ = static_cast<size_t>(-1);
};

}  // namespace engine
