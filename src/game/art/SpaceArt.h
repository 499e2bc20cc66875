#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

// The map's own pictures: deep space with stars and nebulae, and the glowing ring round the
// planet the player is on.
class SpaceArt {
public:
    static constexpr int BACK_SIZE = 1024;
    static constexpr int RING_SIZE = 256;

    static engine::PicturePtr Background(std::string name);  // BACK_SIZE square
    static engine::PicturePtr HereRing(std::string name);    // RING_SIZE square
};

}  // namespace game
