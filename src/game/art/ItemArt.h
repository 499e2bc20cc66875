#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace game {

class Painter;

// Paints things and icons: boxes, coins, gems, stars, and the glyphs of every feature,
// achievement, upgrade, booster, offer and mission. Icons have transparent backgrounds.
class ItemArt {
public:
    static constexpr int BOX_SIZE = 128;
    static constexpr int ICON_SIZE = 112;

    enum class Glyph {
        Coin, Gem, Star, Heart, Lock, Box, MissionBox, Clock, Pig, Trophy, Gear, Book, Magnet, ArrowUp, Bag,
        Rocket, Scroll, Paw, Planet, Tag, Hourglass, Crown, Door, Zzz, Swap, CoinStack, Merge, Play, Flask, Sack
    };

    static engine::PicturePtr Box(bool mission, std::string name);
    static engine::PicturePtr Icon(Glyph glyph, std::string name, engine::Color tint = {1, 1, 1, 1}, int size = ICON_SIZE);
    // Two glyphs: a main one and a small one in the lower right corner.
    static engine::PicturePtr Combo(Glyph main, Glyph corner, std::string name, engine::Color tint = {1, 1, 1, 1});
    // Draws a glyph into the square (x, y, size); tint colours glyphs that have no colour of their own.
    static void DrawGlyph(const Painter& p, Glyph glyph, double x, double y, double size, engine::Color tint);
};

}  // namespace game
