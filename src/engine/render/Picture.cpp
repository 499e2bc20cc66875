#include "engine/render/Picture.h"

#include "engine/core/Log.h"

namespace engine {

void Picture::Paint() const {
    std::lock_guard lock(paintMutex_);
    if (ready_.load(std::memory_order_relaxed)) return;
    std::vector<uint32_t> made;
    try {
        if (paint_) made = paint_();
    } catch (const std::exception& e) {
        Log::Error("Picture \"" + name_ + "\": painting failed: " + e.what());
    }
    size_t want = static_cast<size_t>(width_ > 0 ? width_ : 0) * static_cast<size_t>(height_ > 0 ? height_ : 0);
    if (made.size() != want) {
        Log::Error("Picture \"" + name_ + "\": painted " + std::to_string(made.size()) + " pixels for " +
                   std::to_string(width_) + "x" + std::to_string(height_));
        made.assign(want, 0);
    }
    pixels_ = std::move(made);
    paint_ = nullptr;  // whatever it held goes with it
    ready_.store(true, std::memory_order_release);
}

}  // namespace engine
