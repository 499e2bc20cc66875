/*
 * Paints the two map pictures on a square Painter canvas and returns each as a named picture. The
 * sky is built from back to front: gradient, nebula glows, faint stars, then bright stars. Places,
 * sizes and alphas of the stars come from one Dice sequence, so the order of the draws is part of
 * the picture.
 */
#include "game/art/SpaceArt.h"

#include <cmath>
#include <cstdint>

#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;

// The same sky every time: a small fixed sequence, not the game's random numbers.
struct Dice {
    // Unsigned, so the multiplication wraps at 32 bits with a defined result.
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits and divides the other 24 by 2^24, giving a value from 0 up to but
        // not including 1.
        return static_cast<double>(state >> 8) / 16777216.0;
    }
};

}  // namespace

engine::PicturePtr SpaceArt::Background(std::string name) {
    const int s = BACK_SIZE;
    Painter p(s, s);
    cairo_t* cr = p.cr();
    cairo_rectangle(cr, 0, 0, s, s);
    p.FillVertical(0, s, Painter::Hex(0x140F33), Painter::Hex(0x2B1A57));
    cairo_new_path(cr);

    // Soft nebulae in the game's violet, pink and teal.
    p.Glow(s * 0.22, s * 0.28, s * 0.42, Painter::Hex(0x7B4FD6, 0.35f));
    p.Glow(s * 0.80, s * 0.55, s * 0.38, Painter::Hex(0xE05AA8, 0.22f));
    p.Glow(s * 0.35, s * 0.85, s * 0.36, Painter::Hex(0x3FB7C9, 0.18f));
    p.Glow(s * 0.70, s * 0.12, s * 0.25, Painter::Hex(0x4F7BE0, 0.2f));

    // Both star loops share this sequence, so adding, dropping or moving a Next() call shifts the
    // stars drawn after it.
    Dice dice{20240611u};
    // Many faint stars, a few bright twinkling ones.
    for (int i = 0; i < 420; ++i) {
        const double x = dice.Next() * s, y = dice.Next() * s;
        const double r = 0.6 + dice.Next() * 1.4;
        p.Circle(x, y, r);
        p.SetColor({1, 1, 1, static_cast<float>(0.25 + dice.Next() * 0.5)});
        cairo_fill(cr);
    }
    for (int i = 0; i < 26; ++i) {
        const double x = dice.Next() * s, y = dice.Next() * s;
        const double r = 7 + dice.Next() * 7;
        p.Glow(x, y, r * 1.6, {1, 0.95f, 0.8f, 0.35f});
        p.Star(x, y, r, r * 0.22, 4);
        p.SetColor({1, 1, 0.92f, 0.95f});
        cairo_fill(cr);
    }
    return p.ToPicture(std::move(name));
}

engine::PicturePtr SpaceArt::HereRing(std::string name) {
    const int s = RING_SIZE;
    Painter p(s, s);
    cairo_t* cr = p.cr();
    const double c = s / 2.0;
    p.Glow(c, c, c, Painter::Hex(0xFFD34D, 0.45f));
    p.Circle(c, c, c * 0.86);
    p.Stroke(Painter::Hex(0xFFE38A), 7);
    // A dashed inner ring, like a target.
    const double dash[] = {14, 10};
    // Dashes stay set on the context, hence the reset after this ring is stroked.
    cairo_set_dash(cr, dash, 2, 0);
    p.Circle(c, c, c * 0.76);
    p.Stroke(Painter::Hex(0xFFF4C8, 0.85f), 4);
    cairo_set_dash(cr, nullptr, 0, 0);
    return p.ToPicture(std::move(name));
}

}  // namespace game
