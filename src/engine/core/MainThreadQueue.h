#pragma once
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
    }
    // Runs what was queued before the call; actions posted meanwhile wait for the next drain.
    void Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            batch.swap(queue_);
        }
        for (auto& a : batch) a();
    }
    size_t Pending() const {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
