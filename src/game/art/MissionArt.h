#pragma once
#include <string>
#include <vector>

#include "engine/render/Picture.h"

namespace game {

// Pictures of the missions screen made from the game's other art.
class MissionArt {
public:
    // Side of the rolling planet's pictures: the planet's size on most phones.
    static constexpr int ROLL_SIZE = 256;

    // `picture` turned by `degrees` clockwise about its centre, scaled into size x size.
    static engine::PicturePtr Turned(const engine::Picture& picture, double degrees, int size, std::string name);
    // One full clockwise turn in `frames` pictures of ROLL_SIZE, the first unturned.
    static std::vector<engine::PicturePtr> RollingFrames(const engine::PicturePtr& picture, int frames);
};

}  // namespace game
