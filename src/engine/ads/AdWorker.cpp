/*
 * Runs delayed tasks one at a time on a single thread, from a multimap sorted by due time. Post
 * adds a task and wakes the thread, Run takes the earliest one when it is due, and Sync waits on
 * the idle condition. The queue and flags are guarded by one mutex, which is released while a task
 * runs so that the task may post more.
 */
#include "engine/ads/AdWorker.h"

#include "engine/core/Log.h"

namespace engine::ads {

// The thread gets its own reference to the state, never `this`, so it can finish after the worker
// object is gone.
AdWorker::AdWorker() : thread_([s = s_] { Run(s); }), id_(thread_.get_id()) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(s_->mutex);
        s_->stop = true;
        // Subtracts only the waiting tasks; a task still running takes off its own count in Run.
        s_->work -= s_->tasks.size();
        s_->tasks.clear();
    }
    s_->wake.notify_all();
    s_->idle.notify_all();
    // A thread cannot join itself, so when a task destroys the worker the thread is detached and
    // leaves its loop once that task returns.
    if (OnWorkerThread())
        thread_.detach();
    else
        thread_.join();
}

void AdWorker::Post(std::function<void()> task, double delaySeconds) {
    if (!task) return;
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard lock(s_->mutex);
        if (s_->stop) return;
        s_->tasks.emplace(due, std::move(task));
        ++s_->work;
    }
    s_->wake.notify_all();
}

void AdWorker::Sync() {
    // Waiting here from a task would wait for that same task to end.
    if (OnWorkerThread()) return;
    State& s = *s_;
    // Dropping to zero happens after the last task's work, under the lock: seeing it here
    // sees that work too.
    if (s.work.load(std::memory_order_acquire) == 0) return;
    const auto now = Clock::now();
    std::unique_lock lock(s.mutex);
    // `now` is fixed before the wait, so a task due in 5 seconds, or posted with a later due time
    // meanwhile, does not hold Sync up.
    s.idle.wait(lock, [&] { return s.stop || (!s.busy && (s.tasks.empty() || s.tasks.begin()->first > now)); });
}

void AdWorker::Run(std::shared_ptr<State> sp) {
    State& s = *sp;
    std::unique_lock lock(s.mutex);
    while (!s.stop) {
        if (s.tasks.empty()) {
            s.wake.wait(lock);
            continue;
        }
        auto due = s.tasks.begin()->first;
        if (due > Clock::now()) {
            // After waking, the loop looks at the queue afresh: an earlier task may have been
            // posted, or stop may have been set.
            s.wake.wait_until(lock, due);
            continue;
        }
        auto task = std::move(s.tasks.begin()->second);
        s.tasks.erase(s.tasks.begin());
        s.busy = true;
        lock.unlock();
        // An exception leaving the thread function would terminate the program, so it is logged
        // and the loop goes on.
        try {
            task();
        } catch (const std::exception& e) {
            Log::Exception(std::string("ad client task: ") + e.what());
        } catch (...) {
            Log::Exception("ad client task: unknown exception");
        }
        task = nullptr;  // what it held is let go outside the lock
        lock.lock();
        s.busy = false;
        s.work.fetch_sub(1, std::memory_order_release);
        s.idle.notify_all();
    }
    s.busy = false;
    s.idle.notify_all();
}

}  // namespace engine::ads
