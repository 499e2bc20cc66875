#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

// The tutorial's pointing hand: a white glove with its index finger up, over a soft shadow.
class HandArt {
public:
    static constexpr int WIDTH = 128;
    static constexpr int HEIGHT = 152;
    // Where the fingertip is, in picture pixels from the top-left corner (of the hand that
    // points up; the one pointing down is its mirror image top to bottom).
    static constexpr float TIP_X = 45;
    static constexpr float TIP_Y = 8;

    static engine::PicturePtr Paint(bool pointingDown, std::string name);
};

}  // namespace game
