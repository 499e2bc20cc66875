#include "engine/render/PaintWorker.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

int KeepLargeBuffersOutOfTheHeap() {
#if defined(__GLIBC__)
    // Painting makes large short-lived buffers (a room is 2 MB). After freeing the first one
    // glibc raises its mmap threshold and keeps the rest in the heaps of both threads, which
    // lifts the peak by several megabytes; a fixed threshold hands each back at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    return 0;
}

}  // namespace

PaintWorker::PaintWorker() : thread_([this] { Run(); }) {
    [[maybe_unused]] static const int once = KeepLargeBuffersOutOfTheHeap();
}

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
