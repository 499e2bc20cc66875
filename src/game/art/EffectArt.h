#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

// Paints the frames of the field's short effects.
class EffectArt {
public:
    static constexpr int PUFF_FRAMES = 6, PUFF_SIZE = 192;
    static constexpr int BOX_PUFF_FRAMES = 6, BOX_PUFF_SIZE = 224;
    static constexpr int SPIN_FRAMES = 8, SPIN_SIZE = 400;

    // A cloud burst for merges; variant 0 or 1 ("poof1", "poof2").
    static engine::PicturePtr Puff(int variant, int frame, std::string name);
    // Ribbon and confetti bursting from an opened box; mission boxes burst in gold and violet.
    static engine::PicturePtr BoxPuff(bool mission, int frame, std::string name);
    // A turning glow with sparkles behind a new cat; the frames loop seamlessly.
    static engine::PicturePtr Spin(int frame, std::string name);
};

}  // namespace game
