#pragma once
#include <string>

#include "engine/render/Picture.h"
#include "game/art/CatLook.h"

namespace game {

class Painter;

// Paints cats: chibi proportions, soft shading and a dark outline so they read on any room.
class CatArt {
public:
    static constexpr int CAT_SIZE = 144;
    static constexpr int TITAN_SIZE = 300;

    // blink: the same cat with its eyes shut (for hops and idle blinks).
    static engine::PicturePtr Paint(const CatLook& look, bool blink, std::string name);
    // Draws the cat into a painter, fitted into the square (x, y, size).
    static void Draw(const Painter& p, const CatLook& look, bool blink, double x, double y, double size);
};

}  // namespace game
