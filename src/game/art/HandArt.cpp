#include "game/art/HandArt.h"

#include <cmath>

#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;

constexpr Color kGlove = Painter::Hex(0xFFFDF7);
constexpr Color kGloveShade = Painter::Hex(0xE3D2BC);
constexpr Color kInk = Painter::Hex(0x5A3A22);
constexpr Color kCuff = Painter::Hex(0xFF9F2E);

// The glove's outline as one path, the finger pointing straight up.
void GlovePath(const Painter& p, double dx, double dy) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // Index finger.
    p.RoundedRect(31 + dx, 2 + dy, 28, 80, 14);
    // Palm with the folded fingers along its top.
    p.RoundedRect(27 + dx, 58 + dy, 78, 70, 28);
    p.Circle(72 + dx, 66 + dy, 14);
    p.Circle(88 + dx, 71 + dy, 13);
    p.Circle(101 + dx, 80 + dy, 11);
    // Thumb, resting across the front.
    cairo_save(cr);
    cairo_translate(cr, 27 + dx, 96 + dy);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 13, 22);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

}  // namespace

engine::PicturePtr HandArt::Paint(bool pointingDown, std::string name) {
    Painter p(WIDTH, HEIGHT);
    cairo_t* cr = p.cr();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Mirrored, the shadow must still fall down the screen.
    const double shadowY = pointingDown ? -7 : 7;
    if (pointingDown) {
        cairo_translate(cr, 0, HEIGHT);
        cairo_scale(cr, 1, -1);
    }

    // A soft shadow: the shape grown in a few faint rings, down and to the right.
    for (int ring = 3; ring >= 0; --ring) {
        GlovePath(p, 6, shadowY);
        p.SetColor({0, 0, 0, 0.07f});
        cairo_set_line_width(cr, 2.0 + ring * 3.0);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }

    // Cuff.
    p.RoundedRect(36, 118, 62, 28, 10);
    p.FillVertical(118, 146, Painter::Lighter(kCuff, 0.25f), Painter::Darker(kCuff, 0.1f));
    p.Stroke(kInk, 4);

    // Glove: outlined, then filled, so the inner lines between its parts disappear.
    GlovePath(p, 0, 0);
    cairo_set_line_width(cr, 10);
    p.SetColor(kInk);
    cairo_stroke_preserve(cr);
    p.FillVertical(2, 128, kGlove, kGloveShade);

    // Creases where the folded fingers meet, and the knuckle of the pointing one.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    p.SetColor(kInk.WithAlpha(0.55f));
    cairo_move_to(cr, 64, 76), cairo_curve_to(cr, 66, 84, 70, 88, 76, 88), cairo_stroke(cr);
    cairo_move_to(cr, 82, 81), cairo_curve_to(cr, 84, 88, 88, 92, 94, 92), cairo_stroke(cr);
    cairo_move_to(cr, 37, 52), cairo_line_to(cr, 53, 52), cairo_stroke(cr);
    // Glove stitching on the back of the hand.
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 3; ++i) {
        const double x = 54 + i * 12;
        cairo_move_to(cr, x, 100), cairo_line_to(cr, x + 2, 114), cairo_stroke(cr);
    }

    // Shine along the finger.
    p.RoundedRect(37, 9, 8, 34, 4);
    p.SetColor({1, 1, 1, 0.8f}), cairo_fill(cr);
    return p.ToPicture(std::move(name));
}

}  // namespace game
