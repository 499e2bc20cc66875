/*
 * Paints two fixed-size backgrounds in layers, from the gradient at the bottom through the glows
 * to the stars and details. The stars come from fixed seeds, so repainting gives the same picture.
 * Each gradient fill is followed by cairo_new_path, so that the filled rectangle does not become
 * part of the next shape.
 */
#include "game/art/AdArt.h"

#include <cmath>
#include <random>

#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;

void Stars(const Painter& p, int count, unsigned seed, double maxR) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> x(0, p.width()), y(0, p.height()), r(0.6, maxR), a(0.35, 1);
    for (int i = 0; i < count; ++i) {
        // The random draws keep this order; adding or moving one changes the stars that follow.
        double cx = x(rng), cy = y(rng), rr = r(rng);
        float alpha = static_cast<float>(a(rng));
        if (rr > maxR * 0.8) {
            p.Star(cx, cy, rr * 2.2, rr * 0.7, 4);
            p.SetColor({1, 0.97f, 0.85f, alpha});
        } else {
            p.Circle(cx, cy, rr);
            p.SetColor({1, 1, 1, alpha});
        }
        cairo_fill(p.cr());
    }
}

}  // namespace

engine::PicturePtr AdArt::Backdrop(std::string name) {
    Painter p(540, 960);
    cairo_t* cr = p.cr();
    cairo_rectangle(cr, 0, 0, 540, 960);
    p.FillVertical(0, 960, Painter::Hex(0x1B1446), Painter::Hex(0x4A2A7A));
    cairo_new_path(cr);
    p.Glow(120, 220, 260, Painter::Hex(0xE04FA0, 0.35f));
    p.Glow(440, 700, 300, Painter::Hex(0x3FA3F2, 0.3f));
    // Sunburst behind the title and the titan.
    cairo_save(cr);
    cairo_translate(cr, 270, 470);
    for (int i = 0; i < 16; ++i) {
        // A ray takes half of its pi/8 step, leaving an equal gap: ray 1 runs from 22.5 to 33.75
        // degrees.
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, 0, 0);
        // The length 560 is just over the 559.5 from (270, 470) to the lower corners, the farthest
        // points of the canvas.
        cairo_line_to(cr, 560 * std::cos(a0), 560 * std::sin(a0));
        cairo_line_to(cr, 560 * std::cos(a1), 560 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    // The path keeps the positions it got under the translation, so the rays can be filled
    // together after the restore.
    p.SetColor({1, 0.9f, 0.55f, 0.08f});
    cairo_fill(cr);
    p.Glow(270, 470, 230, Painter::Hex(0xFFD86B, 0.45f));
    Stars(p, 140, 7, 2.6);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr AdArt::BannerStrip(std::string name) {
    Painter p(540, 100);
    cairo_t* cr = p.cr();
    cairo_rectangle(cr, 0, 0, 540, 100);
    p.FillVertical(0, 100, Painter::Hex(0x2B2250), Painter::Hex(0x4A2A7A));
    cairo_new_path(cr);
    p.Glow(80, 50, 90, Painter::Hex(0xE04FA0, 0.3f));
    Stars(p, 40, 3, 1.8);
    cairo_rectangle(cr, 0, 0, 540, 5);
    p.FillVertical(0, 5, Painter::Hex(0xFFE58A), Painter::Hex(0xE0A020));
    cairo_new_path(cr);
    return p.ToPicture(std::move(name));
}

}  // namespace game
