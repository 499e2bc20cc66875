/*
 * Keeps an area as its minimum corner and size, and draws or clamps coordinates within it. Both
 * can return a value exactly on an edge, which InRect counts as outside.
 */
#include "game/utils/Rectangle.h"

#include "engine/core/Random.h"

namespace game {

Rectangle::Rectangle(float x_, float y_, float width_, float height_)
    : x(x_), y(y_), width(width_), height(height_), center(x_ + width_ * 0.5f, y_ + height_ * 0.5f) {}

namespace {
// Both ends reachable: a step count over [0, 2^24], inclusive.
float Closed(engine::Random& random, float lo, float hi) {
    // Float holds every integer up to 2^24 exactly, so the count converts without rounding. The +
    // 1 lets kSteps itself be drawn, giving t = 1.
    constexpr int kSteps = 1 << 24;
    float t = static_cast<float>(random.Range(0, kSteps + 1)) / static_cast<float>(kSteps);
    return lo + (hi - lo) * t;
}
}  // namespace

float Rectangle::RandomX(engine::Random& random) const { return Closed(random, x, x + width); }
float Rectangle::RandomY(engine::Random& random) const { return Closed(random, y, y + height); }

float Rectangle::ClampInRectX(float val) const {
    if (val < x) return x;
    if (val > x + width) return x + width;
    return val;
}

float Rectangle::ClampInRectY(float val) const {
    if (val < y) return y;
    if (val > y + height) return y + height;
    return val;
}

}  // namespace game
