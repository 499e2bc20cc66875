#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

// A named animation made in code. Curves run over normalised time and act on what the node
// had when the clip started: scale multiplies, rotation (degrees) and offset add, alpha
// multiplies the colour's alpha. Empty curves leave their property alone.
struct AnimationClip {
    std::string name;
    float duration = 1;
    AnimationCurve<Vec2> scale;
    AnimationCurve<float> rotation;
    AnimationCurve<float> alpha;
    AnimationCurve<Vec2> offset;
    // Pictures shown in turn; frameRate <= 0 spreads them evenly over the duration.
    std::vector<PicturePtr> frames;
    float frameRate = 0;

    // Index of the picture shown at normalised time t (-1 without frames).
    int FrameAt(float t) const {
        if (frames.empty()) return -1;
        int n = static_cast<int>(frames.size());
        int i = frameRate > 0 ? static_cast<int>(t * duration * frameRate) : static_cast<int>(t * static_cast<float>(n));
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    }
};

}  // namespace engine
