/*
 * Draws single animation frames with cairo, each on a fresh Painter that is turned into a picture
 * at the end. The two bursts convert the frame number to a progress t from 0 to 1 and derive
 * distance, size and opacity from it, while Spin treats its frame number as a position in a cycle.
 * Scatter comes from a hash of piece numbers instead of a random generator, so a piece keeps its
 * own direction and speed from one frame to the next. No state is kept between calls, so frames
 * can be painted in any order.
 */
#include "game/art/EffectArt.h"

#include <algorithm>
#include <cmath>

#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;

// Mixes two small integers into a repeatable value from 0 to 1, both ends included. The arithmetic
// is unsigned because it relies on wrapping at 32 bits. Callers vary one argument to get separate
// values for the same piece.
double Hash01(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a + 17) * 2246822519u ^ static_cast<uint32_t>(b + 5) * 3266489917u;
    h = (h ^ (h >> 15)) * 668265263u;
    return static_cast<double>((h ^ (h >> 13)) & 0xFFFF) / 65535.0;
}

// Dividing by frames - 1 makes the last frame reach exactly 1: of 6 frames, frame 3 gives 0.6 and
// frame 9 is clamped to 1. A single frame counts as finished, which also avoids dividing by zero.
double Frac(int frame, int frames) { return frames > 1 ? std::clamp(frame, 0, frames - 1) / double(frames - 1) : 1.0; }

}  // namespace

engine::PicturePtr EffectArt::Puff(int variant, int frame, std::string name) {
    Painter p(PUFF_SIZE, PUFF_SIZE);
    cairo_t* cr = p.cr();
    double t = Frac(frame, PUFF_FRAMES), c = PUFF_SIZE / 2.0;
    // Fast at first, then slowing: t = 0.6 is already 0.84 of the way out. Opacity holds at 1 for
    // the first half and falls to 0.1, not 0, on the last frame.
    double ease = 1 - (1 - t) * (1 - t);
    float alpha = static_cast<float>(t < 0.5 ? 1.0 : 1.0 - (t - 0.5) * 1.8);
    int puffs = variant % 2 ? 9 : 7;
    for (int i = 0; i < puffs; ++i) {
        double a = i * 2 * M_PI / puffs + variant * 0.4;
        double d = 18 + ease * 62 * (0.8 + 0.4 * Hash01(i, variant));
        double r = (22 + 10 * Hash01(variant, i)) * (0.6 + 0.6 * ease) * (1 - 0.45 * t);
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d * 0.85;
        // The lilac disc goes first and 3 pixels lower, so the white one laid over it leaves a
        // shaded rim underneath.
        p.Circle(x, y + 3, r);
        p.SetColor(Painter::Hex(0xC9C3E6, alpha * 0.8f)), cairo_fill(cr);
        p.Circle(x, y, r);
        p.FillRadial(x - r * 0.35, y - r * 0.4, r * 1.2, Painter::Hex(0xFFFFFF, alpha), Painter::Hex(0xEDE8FF, alpha));
        cairo_new_path(cr);
    }
    // The glow's opacity would turn negative past t = 0.5625, so it is drawn in the first half
    // only: 0.9, 0.58 and 0.26 on frames 0 to 2.
    if (t < 0.5) p.Glow(c, c, 40 + 50 * t, Painter::Hex(0xFFFFFF, static_cast<float>(0.9 - t * 1.6)));
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 + 0.3 + variant;
        double d = 30 + ease * 64;
        p.Star(c + std::cos(a) * d, c + std::sin(a) * d, 9 * (1 - t * 0.6), 3, 4);
        p.SetColor(Painter::Hex(0xFFE66D, alpha)), cairo_fill(cr);
    }
    return p.ToPicture(std::move(name));
}

engine::PicturePtr EffectArt::BoxPuff(bool mission, int frame, std::string name) {
    Painter p(BOX_PUFF_SIZE, BOX_PUFF_SIZE);
    cairo_t* cr = p.cr();
    double t = Frac(frame, BOX_PUFF_FRAMES), c = BOX_PUFF_SIZE / 2.0;
    double ease = 1 - std::pow(1 - t, 3);
    float alpha = static_cast<float>(t < 0.55 ? 1.0 : 1.0 - (t - 0.55) * 2.0);
    const Color palette[] = {Painter::Hex(0xF2545B), Painter::Hex(0xFFCB2E), Painter::Hex(0x5BC0EB), Painter::Hex(0x7BD389),
                             Painter::Hex(0xA46BF0)};
    const Color gold[] = {Painter::Hex(0xFFCB2E), Painter::Hex(0xA46BF0), Painter::Hex(0xFFF3A6), Painter::Hex(0x8E6CEF),
                          Painter::Hex(0xFFFFFF)};
    // Both lists need five entries, because the pieces below pick their colour with % 5.
    const Color* colors = mission ? gold : palette;
    p.Glow(c, c, 30 + 70 * ease, Painter::Hex(mission ? 0xFFE9A8 : 0xFFF6D5, static_cast<float>(0.85 * (1 - t))));
    // Confetti: little tumbling rectangles thrown up and falling back.
    for (int i = 0; i < 22; ++i) {
        // The y axis points down, so -pi/2 is straight up; pieces spread up to 144 degrees to
        // either side of it.
        double a = -M_PI / 2 + (Hash01(i, 1) - 0.5) * M_PI * 1.6;
        double v = 55 + 45 * Hash01(i, 2);
        // The outward push slows with ease while the drop grows with t squared: at t = 0.2 a piece
        // has covered 0.49 of its reach and fallen 2.4 pixels, at t = 1 it has fallen 60.
        double x = c + std::cos(a) * v * ease, y = c + std::sin(a) * v * ease + 60 * t * t;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, Hash01(i, 3) * 6 + t * 8 * (i % 2 ? 1 : -1));
        cairo_rectangle(cr, -5, -2.5, 10, 5);
        p.SetColor(colors[i % 5].WithAlpha(alpha)), cairo_fill(cr);
        cairo_restore(cr);
    }
    // Ribbon curls.
    for (int i = 0; i < 4; ++i) {
        // Centres the four ribbons on straight up, at -1.05, -0.35, 0.35 and 1.05 radians from it.
        double a = -M_PI / 2 + (i - 1.5) * 0.7;
        double d = 20 + 60 * ease;
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d + 30 * t * t;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 12, y);
        cairo_curve_to(cr, x - 4, y - 14, x + 4, y + 14, x + 12, y);
        p.Stroke(colors[(i + 1) % 5].WithAlpha(alpha), 5);
    }
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + 0.2;
        double d = 24 + 70 * ease;
        p.Star(c + std::cos(a) * d, c + std::sin(a) * d, 10 * (1 - 0.5 * t), 3.5, 4);
        p.SetColor(Painter::Hex(0xFFFFFF, alpha)), cairo_fill(cr);
    }
    return p.ToPicture(std::move(name));
}

engine::PicturePtr EffectArt::Spin(int frame, std::string name) {
    Painter p(SPIN_SIZE, SPIN_SIZE);
    cairo_t* cr = p.cr();
    const double c = SPIN_SIZE / 2.0;
    const int rays = 12;
    // One loop turns the rays by one ray spacing, so the last frame leads into the first.
    double turn = (frame % SPIN_FRAMES) / double(SPIN_FRAMES) * (2 * M_PI / rays);
    p.Glow(c, c, c * 0.95, Painter::Hex(0xFFE9A0, 0.75f));
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, turn);
    for (int i = 0; i < rays; ++i) {
        cairo_new_path(cr);
        double a = i * 2 * M_PI / rays;
        cairo_move_to(cr, 0, 0);
        // The arc is joined to the centre point by a line, making a wedge about 12.6 degrees wide
        // in a 30 degree spacing, which leaves gaps between rays.
        cairo_arc(cr, 0, 0, c * 0.98, a - 0.11, a + 0.11);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, c * 0.1, 0, 0, c * 0.98);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.8, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the gradient, so this releases ours; without it
        // each ray would leak one.
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    // Sparkles twinkle in a cycle that also closes on itself.
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10 - turn * 2;
        double d = c * (0.55 + 0.3 * Hash01(i, 7));
        // Runs one full sine wave over SPIN_FRAMES, with i * 1.3 putting the stars out of step.
        // The result, 0 to 1, drives size from 6 to 15 and opacity from 0.4 to 1 together.
        double tw = 0.5 + 0.5 * std::sin((frame % SPIN_FRAMES) * 2 * M_PI / SPIN_FRAMES + i * 1.3);
        p.Star(c + std::cos(a) * d, c + std::sin(a) * d, 6 + 9 * tw, 2.5, 4);
        p.SetColor(Painter::Hex(0xFFFFFF, static_cast<float>(0.4 + 0.6 * tw))), cairo_fill(cr);
    }
    return p.ToPicture(std::move(name));
}

}  // namespace game
