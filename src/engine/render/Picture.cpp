#include "engine/render/Picture.h"

#include <zlib.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<unsigned char> Pack(const std::vector<uint32_t>& pixels) {
    const auto* bytes = reinterpret_cast<const Bytef*>(pixels.data());
    const uLong size = static_cast<uLong>(pixels.size() * sizeof(uint32_t));
    // The fastest level: flat cartoon art shrinks well at any level, to an eighth on average.
    // A quarter is tried first so that a room's worth of pixels is not matched by a buffer as
    // big while it is packed; what does not fit is packed again into the most it can take.
    std::vector<unsigned char> out(size / 4 + 64);
    uLongf outSize = static_cast<uLongf>(out.size());
    int rc = compress2(out.data(), &outSize, bytes, size, 1);
    if (rc == Z_BUF_ERROR) {
        out.assign(compressBound(size), 0);
        outSize = static_cast<uLongf>(out.size());
        rc = compress2(out.data(), &outSize, bytes, size, 1);
    }
    if (rc != Z_OK) return {};
    out.resize(outSize);
    out.shrink_to_fit();
    return out;
}

bool Unpack(const std::vector<unsigned char>& packed, std::vector<uint32_t>& pixels, size_t count) {
    pixels.resize(count);
    uLongf size = static_cast<uLongf>(count * sizeof(uint32_t));
    return uncompress(reinterpret_cast<Bytef*>(pixels.data()), &size, packed.data(), static_cast<uLong>(packed.size())) == Z_OK &&
           size == count * sizeof(uint32_t);
}

}  // namespace

std::vector<uint32_t> Picture::MakeLocked() const {
    size_t want = static_cast<size_t>(width_ > 0 ? width_ : 0) * static_cast<size_t>(height_ > 0 ? height_ : 0);
    std::vector<uint32_t> made;
    if (packed_.load(std::memory_order_relaxed) && Unpack(packedBytes_, made, want)) return made;
    try {
        if (paint_) made = paint_();
    } catch (const std::exception& e) {
        Log::Error("Picture \"" + name_ + "\": painting failed: " + e.what());
    }
    if (made.size() != want) {
        Log::Error("Picture \"" + name_ + "\": painted " + std::to_string(made.size()) + " pixels for " +
                   std::to_string(width_) + "x" + std::to_string(height_));
        made.assign(want, 0);
    }
    return made;
}

void Picture::Paint() const {
    std::lock_guard lock(paintMutex_);
    if (ready_.load(std::memory_order_relaxed)) return;
    pixels_ = MakeLocked();
    ready_.store(true, std::memory_order_release);
}

void Picture::PaintAhead() const {
    std::lock_guard lock(paintMutex_);
    if (ready_.load(std::memory_order_relaxed) || packed_.load(std::memory_order_relaxed) ||
        released_.load(std::memory_order_relaxed))
        return;
    std::vector<uint32_t> made = MakeLocked();
    if (made.size() * sizeof(uint32_t) >= kPackBytes) {
        // Never exposed unpacked: the main thread may be reading pixels() without the lock.
        packedBytes_ = Pack(made);
        if (!packedBytes_.empty()) {
            packed_.store(true, std::memory_order_release);
            return;
        }
    }
    pixels_ = std::move(made);
    ready_.store(true, std::memory_order_release);
}

std::vector<uint32_t> Picture::CopyPixels() const {
    std::lock_guard lock(paintMutex_);
    if (ready_.load(std::memory_order_relaxed)) return pixels_;
    return MakeLocked();
}

bool Picture::ReleasePixels() const {
    if (!deferred_) return false;
    std::lock_guard lock(paintMutex_);
    if (!ready_.load(std::memory_order_relaxed) || (!paint_ && !packed_.load(std::memory_order_relaxed))) return false;
    released_.store(true, std::memory_order_release);
    ready_.store(false, std::memory_order_release);
    std::vector<uint32_t>().swap(pixels_);
    return true;
}

}  // namespace engine
