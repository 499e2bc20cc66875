#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions posted from any thread, run on the main thread once per frame, in posting order.
class MainThreadQueue {
public:
    void Post(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(action));
        posted_.store(true, std::memory_order_release);
    }
    // Runs what was queued before the call; actions posted meanwhile wait for the next drain.
    void Drain() {
        // Most frames find nothing: no lock for them. A post racing this test is a post made
        // meanwhile.
        if (!posted_.load(std::memory_order_acquire)) return;
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(queue_);
            posted_.store(false, std::memory_order_relaxed);
        }
        for (auto& a : batch) a();
    }
    size_t Pending() const {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

private:
    mutable std::mutex mutex_;
    std::atomic<bool> posted_{false};
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
