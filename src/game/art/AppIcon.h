#pragma once
#include <string>

namespace game {

class Painter;

// The game's icon for desktop menus: a cat on a rounded night-sky tile with a ringed planet.
class AppIcon {
public:
    // Paints the icon over the whole canvas (square, any size from 16 px up).
    static void Draw(const Painter& p);
    // Paints a size x size icon into a PNG file; false when the file cannot be written.
    static bool WritePng(int size, const std::string& path);
};

}  // namespace game
