#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// The canvas a window of a given shape gets: the reference rectangle always fits whole, and
// the canvas grows along the window's longer side. A tall phone gets a taller canvas and a
// wide window a wider one, so controls laid out for the reference never crowd each other.
struct CanvasScaler {
    static Vec2 Expand(Vec2 reference, int widthPixels, int heightPixels) {
        const float w = static_cast<float>(std::max(widthPixels, 1));
        const float h = static_cast<float>(std::max(heightPixels, 1));
        const float aspect = w / h;
        if (aspect * reference.y >= reference.x) return {reference.y * aspect, reference.y};
        return {reference.x, reference.x / aspect};
    }
};

}  // namespace engine
