#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::ads {

// An ad client's own thread: runs posted tasks when they are due, in due order (tasks due at
// the same moment in posting order). Tasks still waiting when it is destroyed are dropped.
class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void Post(std::function<void()> task, double delaySeconds = 0);
    // Waits until every task due by now has run (tests and scripted runs).
    void Sync();
    bool OnWorkerThread() const { return std::this_thread::get_id() == id_; }

private:
    using Clock = std::chrono::steady_clock;
    // Shared with the thread, which may outlive this object when its last owner lets go from
    // one of its own tasks.
    struct State {
        std::mutex mutex;
        std::condition_variable wake, idle;
        std::multimap<Clock::time_point, std::function<void()>> tasks;
        bool stop = false;
        bool busy = false;
        // Tasks waiting plus the one running: lets Sync return without the lock or the clock
        // when there is nothing at all (most frames).
        std::atomic<size_t> work{0};
    };
    static void Run(std::shared_ptr<State> s);

    std::shared_ptr<State> s_ = std::make_shared<State>();
    std::thread thread_;
    std::thread::id id_;
};

}  // namespace engine::ads
