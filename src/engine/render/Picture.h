#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An image in memory: straight-alpha RGBA, one uint32_t per pixel as 0xAARRGGBB, rows top
// to bottom. Pictures are immutable once shared; backends cache their textures by id().
class Picture {
public:
    Picture(int width, int height, std::vector<uint32_t> pixels, std::string name = {})
        : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)), id_(NextId()) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }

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
    std::vector<uint32_t> pixels_;
    std::string name_;
    uint64_t id_;
    float pixelsPerUnit_ = 50;
};

using PicturePtr = std::shared_ptr<const Picture>;

}  // namespace engine
