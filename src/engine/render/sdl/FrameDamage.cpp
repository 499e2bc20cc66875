#include "engine/render/sdl/FrameDamage.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

uint64_t Mix(uint64_t a, uint64_t b) {
    a ^= b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2);
    return a * 0xff51afd7ed558ccdULL;
}

// Each draw's signature joined with that of the nearest earlier draw overlapping it.
void Ordered(const std::vector<FrameDamage::Draw>& frame, std::vector<uint64_t>& out) {
    out.resize(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) {
        uint64_t under = 0;
        const size_t stop = i > static_cast<size_t>(FrameDamage::kOrderWindow) ? i - FrameDamage::kOrderWindow : 0;
        for (size_t j = i; j-- > stop;)
            if (frame[j].box.Overlaps(frame[i].box)) {
                under = frame[j].signature;
                break;
            }
        out[i] = Mix(frame[i].signature, under);
    }
}

}  // namespace

std::vector<FrameDamage::Box> FrameDamage::Compare(const std::vector<Draw>& frame, int width, int height) {
    std::vector<Box> damage;
    std::vector<Draw> current;
    current.reserve(frame.size());
    for (const Draw& d : frame)
        if (!d.box.empty()) current.push_back(d);
    std::vector<uint64_t> now;
    Ordered(current, now);
    if (!valid_ || width != width_ || height != height_) {
        damage.push_back({0, 0, width, height});
    } else {
        // Draws of the last frame by ordered signature, each matched at most once.
        std::unordered_map<uint64_t, std::vector<size_t>> last;
        last.reserve(last_.size());
        for (size_t i = 0; i < last_.size(); ++i) last[scratch_[i]].push_back(i);
        std::vector<bool> matched(last_.size(), false);
        for (size_t i = 0; i < current.size(); ++i) {
            auto it = last.find(now[i]);
            bool found = false;
            if (it != last.end())
                for (size_t& k : it->second)
                    if (k != SIZE_MAX && last_[k].box.x0 == current[i].box.x0 && last_[k].box.y0 == current[i].box.y0 &&
                        last_[k].box.x1 == current[i].box.x1 && last_[k].box.y1 == current[i].box.y1) {
                        matched[k] = true;
                        k = SIZE_MAX;
                        found = true;
                        break;
                    }
            if (!found) damage.push_back(current[i].box);
        }
        for (size_t k = 0; k < last_.size(); ++k)
            if (!matched[k]) damage.push_back(last_[k].box);
    }
    last_ = std::move(current);
    scratch_ = std::move(now);
    width_ = width;
    height_ = height;
    valid_ = true;
    return damage;
}

}  // namespace engine
