#include "engine/render/PaintWorker.h"

namespace engine {

PaintWorker::PaintWorker() : thread_([this] { Run(); }) {}

PaintWorker::~PaintWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void PaintWorker::Add(std::shared_ptr<const Picture> picture) {
    if (!picture || picture->painted()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(picture));
    }
    wake_.notify_one();
}

void PaintWorker::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

size_t PaintWorker::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (busy_ ? 1 : 0);
}

void PaintWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        std::shared_ptr<const Picture> next = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        next->PaintAhead();
        next.reset();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace engine
