/*
 * Draws the lost-connection sign in three layers: signal arcs, their dot, and a crossed badge that
 * covers part of them. Sizes are fractions of ICON_SIZE, so the drawing scales with it.
 */
#include "game/art/TimeArt.h"

#include <cairo.h>

#include <cmath>

#include "game/art/Painter.h"

namespace game {

engine::PicturePtr TimeArt::NoConnection(std::string name) {
    const double s = ICON_SIZE;
    Painter p(ICON_SIZE, ICON_SIZE);
    cairo_t* cr = p.cr();
    const engine::Color wave = engine::Color::Rgb(0x6b8fd6), waveLine = engine::Color::Rgb(0x2f4a8a);
    const engine::Color cross = engine::Color::Rgb(0xe8604c), crossLine = engine::Color::Rgb(0x8a2a1e);

    // Three signal arcs over a dot, as on a phone's status bar, dimmed.
    const double cx = s * 0.44, cy = s * 0.74;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // The radii come to 0.18, 0.34 and 0.50 of the size, or about 46, 87 and 128 pixels at
        // 256.
        double r = s * (0.18 + 0.16 * i);
        cairo_new_path(cr);
        // With y pointing down, 1.25 to 1.75 pi is the quarter above the dot. The path is built
        // once per stroke: a wide dark line first, then a narrower light one that leaves a dark
        // rim.
        cairo_arc(cr, cx, cy, r, M_PI * 1.25, M_PI * 1.75);
        p.Stroke(waveLine, s * 0.11);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, M_PI * 1.25, M_PI * 1.75);
        p.Stroke(Painter::Lighter(wave, 0.15f * static_cast<float>(i)), s * 0.07);
    }
    p.Circle(cx, cy, s * 0.07);
    p.FillStroke(wave, waveLine, s * 0.02);

    // A red badge with a cross at the lower right.
    const double bx = s * 0.74, by = s * 0.72, br = s * 0.19;
    p.Circle(bx, by, br);
    p.FillRadial(bx - br * 0.3, by - br * 0.3, br, Painter::Lighter(cross, 0.3f), cross);
    p.Circle(bx, by, br);
    p.Stroke(crossLine, s * 0.025);
    const double d = br * 0.45;
    cairo_new_path(cr);
    cairo_move_to(cr, bx - d, by - d);
    cairo_line_to(cr, bx + d, by + d);
    cairo_move_to(cr, bx + d, by - d);
    cairo_line_to(cr, bx - d, by + d);
    p.Stroke(engine::Color::White(), s * 0.05);
    return p.ToPicture(std::move(name));
}

}  // namespace game
