#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/render/Picture.h"

namespace engine {

// Makes the pixels of deferred pictures on its own thread, in the order they were handed in,
// so that they are ready before anyone draws them. Only pixels are made here: the scene never
// leaves the main thread. A picture someone needs sooner is painted by that caller (the other
// waits for it or skips it). The destructor finishes the picture in hand and drops the rest.
class PaintWorker {
public:
    PaintWorker();
    ~PaintWorker();
    PaintWorker(const PaintWorker&) = delete;
    PaintWorker& operator=(const PaintWorker&) = delete;

    void Add(std::shared_ptr<const Picture> picture);
    // Blocks until everything handed in so far is painted (tests, benchmarks).
    void Drain();
    size_t pending() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<const Picture>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
