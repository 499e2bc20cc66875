#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// An image in memory: straight-alpha RGBA, one uint32_t per pixel as 0xAARRGGBB, rows top
// to bottom. Pictures are immutable once shared; backends cache their textures by id().
//
// A deferred picture knows its size at once and makes its pixels the first time anyone asks
// for them, on whichever thread asks (a painting worker ahead of need, or the renderer). Once
// a renderer holds it as a texture it may release the pixels; whoever asks for them again gets
// them painted anew. Painted ahead of need, a large picture waits packed (deflated) until it
// is asked for: unpacking is quicker than painting and it holds a fraction of the memory.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    using PaintFn = std::function<std::vector<uint32_t>()>;
    struct DeferredTag {};
    static constexpr DeferredTag Deferred{};

    Picture(int width, int height, std::vector<uint32_t> pixels, std::string name = {})
        : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)), id_(NextId()) {
        ready_.store(true, std::memory_order_relaxed);
    }
    // Pixels of the wrong count are replaced by transparent ones (with an error in the log).
    Picture(DeferredTag, int width, int height, PaintFn paint, std::string name = {})
        : width_(width), height_(height), name_(std::move(name)), id_(NextId()), paint_(std::move(paint)), deferred_(true) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // For the main thread (the one that may release them); other threads use CopyPixels().
    const std::vector<uint32_t>& pixels() const {
        if (!ready_.load(std::memory_order_acquire)) Paint();
        return pixels_;
    }
    uint32_t At(int x, int y) const { return pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
    // Safe on any thread, also while the main thread releases the pixels.
    std::vector<uint32_t> CopyPixels() const;
    // Painted once: drawing it costs no painting (its pixels may have been released since).
    bool painted() const {
        return ready_.load(std::memory_order_acquire) || released_.load(std::memory_order_acquire) || packed();
    }
    // Makes the pixels now unless they are made (waits while another thread makes them).
    void Paint() const;
    // Paints ahead of need: pictures of at least kPackBytes are kept packed until asked for.
    void PaintAhead() const;
    static constexpr size_t kPackBytes = 16u << 10;
    bool packed() const { return packed_.load(std::memory_order_acquire); }
    bool deferred() const { return deferred_; }
    // Frees the pixels of a painted deferred picture (they can be painted again); false for
    // other pictures, which keep theirs.
    bool ReleasePixels() const;
    bool pixelsHeld() const { return ready_.load(std::memory_order_acquire); }
    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }
    // Whether every pixel is opaque, once a renderer looked (it does as it takes the pixels):
    // 1 yes, 0 no, -1 not known yet.
    int knownOpaque() const { return opaque_.load(std::memory_order_relaxed); }
    void NoteOpaque(bool opaque) const { opaque_.store(opaque ? 1 : 0, std::memory_order_relaxed); }

    // Pixels per world unit when drawn as a sprite (50 by default: a 540x960 window shows
    // 10.8 x 19.2 units).
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }

    static std::shared_ptr<Picture> Solid(int width, int height, uint32_t argb, std::string name = {}) {
        return std::make_shared<Picture>(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), argb), std::move(name));
    }

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
    int width_;
    int height_;
    mutable std::vector<uint32_t> pixels_;
    std::string name_;
    uint64_t id_;
    float pixelsPerUnit_ = 50;
    mutable PaintFn paint_;  // kept: released pixels are painted again
    bool deferred_ = false;
    mutable std::mutex paintMutex_;
    mutable std::atomic<bool> ready_{false};
    mutable std::atomic<bool> released_{false};
    mutable std::vector<unsigned char> packedBytes_;  // deflated pixels, kept once made
    mutable std::atomic<bool> packed_{false};
    mutable std::atomic<int> opaque_{-1};

    std::vector<uint32_t> MakeLocked() const;  // with paintMutex_ held
};

using PicturePtr = std::shared_ptr<const Picture>;

}  // namespace engine
