#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

// Paints planets for the map: round, lit from the upper left, each with its own surface, and
// a grey, padlocked look for planets not yet bought.
class PlanetArt {
public:
    static constexpr int SIZE = 400;
    static engine::PicturePtr Paint(int planet, bool locked, std::string name);
};

}  // namespace game
