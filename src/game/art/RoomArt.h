#pragma once
#include <string>

#include "engine/render/Picture.h"

namespace game {

class Painter;

// Paints room backgrounds: a cosy interior per room with the planet's colours, and a window
// onto the planet's sky. Room 4 (the titan's) is a throne hall.
class RoomArt {
public:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;
    static constexpr int FLOOR_Y = 470;  // the wall meets the floor here

    static engine::PicturePtr Paint(int planet, int room, std::string name);
    // The planet's sky in a rectangle (also used by the window of every room).
    static void DrawSky(const Painter& p, int planet, double x, double y, double w, double h);
};

}  // namespace game
