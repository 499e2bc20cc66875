/*
 * Paints one grey, 112-pixel round badge background with a scalloped rim, layering rim, shadow,
 * disc and gloss from back to front.
 */
#include "game/art/ListArt.h"

#include <cmath>

#include "game/art/Painter.h"

namespace game {

engine::PicturePtr ListArt::AchieveBack(std::string name) {
    Painter p(112, 112);
    cairo_t* cr = p.cr();
    // Scalloped rim: twelve bumps around the disc.
    const double cx = 56, cy = 56;
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Without a new sub-path cairo would link each bump to the previous one with a line. The
        // bumps reach 42 + 12 = 54 from the centre, inside the 56 available.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * 42, cy + std::sin(a) * 42, 12, 0, 2 * M_PI);
    }
    p.SetColor(Painter::Hex(0xB8B8B8)), cairo_fill(cr);
    p.Circle(cx, cy + 2, 45);
    p.SetColor({0, 0, 0, 0.18f}), cairo_fill(cr);
    p.Circle(cx, cy, 45);
    p.FillRadial(44, 40, 56, Painter::Hex(0xFFFFFF), Painter::Hex(0xC9C9C9));
    p.Stroke(Painter::Hex(0x8C8C8C), 3);
    p.Circle(cx, cy, 36);
    p.Stroke({1, 1, 1, 0.7f}, 2.5);
    p.Ellipse(cx, 30, 24, 9);
    p.SetColor({1, 1, 1, 0.45f}), cairo_fill(cr);
    return p.ToPicture(std::move(name));
}

}  // namespace game
