#pragma once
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
    // Resumes the innermost running child; true when the whole chain finished.
    bool Resume(Entry& e, double now, long long frame);
    void Compact();
    bool IsStopped(int id) const;
    void MarkStopped(int id);

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
