#include "game/art/CatArt.h"

#include <cmath>

#include "game/art/CatGear.h"
#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;
using L = CatLook;

constexpr Color kInk = CatGear::INK;
constexpr Color kPink = Painter::Hex(0xFF9EB5);
constexpr Color kGold = CatGear::GOLD;
constexpr Color kGoldDark = CatGear::GOLD_DARK;
constexpr Color kWhite = Painter::Hex(0xFFFFFF);
constexpr double kLine = CatGear::LINE;

Color OutlineOf(const L& l) { return CatGear::OutlineOf(l); }

// A fixed, well spread sequence so spots fall the same on every run.
double Hash01(int a, int b) {
    // The arithmetic is done unsigned because the products overflow on purpose: unsigned overflow
    // wraps, while signed overflow would be undefined. The casts also make a negative argument
    // well defined.
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits and divides by their largest value, so the result runs from 0 to 1 with both
    // ends possible. Equal arguments give equal results; Hash01(0, 0) is exactly 0.
    return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

void BodyPath(const Painter& p, const L& l) { CatGear::BodyPath(p, l); }
void HeadPath(const Painter& p, const L& l) { CatGear::HeadPath(p, l); }

// Leaves one ear as the current path. Side is -1 or 1 and mirrors the x offsets around x = 50, so
// one set of numbers serves both ears. With inner set the same shape comes out smaller, for the
// coloured inside of the ear.
void EarPath(const Painter& p, L::Ears ears, double side, bool inner) {
    cairo_t* cr = p.cr();
    auto X = [side](double dx) { return 50 + side * dx; };
    double k = inner ? 0.55 : 1.0;
    // Ear tip and base in design units, relative to the head centre line.
    double bx0 = 26, by0 = 36, bx1 = 8, by1 = 22, tx = 22, ty = 8;
    // The values above are the Pointy ear, and each other case changes only what differs. Big, for
    // instance, moves the outer base, the tip and the inner base's x but keeps by1 at 22.
    switch (ears) {
        case L::Ears::Pointy: break;
        case L::Ears::Round: tx = 22, ty = 14; break;
        case L::Ears::Folded: tx = 24, ty = 20; break;
        case L::Ears::Tufted: tx = 24, ty = 2; break;
        case L::Ears::Big: bx0 = 30, by0 = 40, bx1 = 6, tx = 27, ty = 0; break;
    }
    if (inner) {
        // Shrinks the three corners towards their average point, so the inner ear keeps the
        // outline's proportions, then lowers the tip by 2 to leave more rim at the top. For Pointy
        // the centre is (18.67, 22): the outer base (26, 36) becomes (22.7, 29.7) and the tip (22,
        // 8) becomes (20.5, 16.3).
        double cx = (bx0 + bx1 + tx) / 3, cy = (by0 + by1 + ty) / 3;
        bx0 = cx + (bx0 - cx) * k, by0 = cy + (by0 - cy) * k;
        bx1 = cx + (bx1 - cx) * k, by1 = cy + (by1 - cy) * k;
        tx = cx + (tx - cx) * k, ty = cy + (ty - cy) * k + 2;
    }
    // Starts a new sub-path but does not clear the current path, so the caller has to arrive with
    // an empty one; anything left over would be filled together with the ear.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(bx0), by0);
    if (ears == L::Ears::Round) {
        // A dome from base to base: ty only sets the height of the two control points, and the
        // curve does not pass through a tip.
        cairo_curve_to(cr, X(bx0 + 4), ty - 6, X(bx1 - 4), ty - 6, X(bx1), by1);
    } else if (ears == L::Ears::Folded) {
        // The first curve goes up and over, ending 8 units below ty, and the second returns to the
        // inner base. The dip between them reads as a flap: for the outer ear the turn is at
        // offset 18, y 28, below the inner base at y 22.
        cairo_curve_to(cr, X(bx0 + 2), ty, X(tx), ty - 4, X(tx - 6), ty + 8);
        cairo_curve_to(cr, X(tx - 8), ty + 4, X(bx1 + 2), by1 - 2, X(bx1), by1);
    } else {
        // Two curves that meet at the tip from different directions, which keeps the point sharp.
        cairo_curve_to(cr, X(bx0 - 1), (by0 + ty) / 2, X(tx + 2), ty + 3, X(tx), ty);
        cairo_curve_to(cr, X(tx - 3), ty + 3, X(bx1 + 1), (by1 + ty) / 2, X(bx1), by1);
    }
    cairo_close_path(cr);
}

// Lays light and shadow over the whole current clip, not just over the ellipse given. Draw
// therefore clips to the body or head first; without a clip the dark outer stop would tint the
// rest of the picture too.
void Shade(const Painter& p, double cx, double cy, double rx, double ry) {
    // Light from the upper left, a soft rim below.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.45, 0, cx, cy, std::max(rx, ry) * 1.15);
    // The gradient starts at a point up and to the left and ends on a circle around the centre, so
    // the bright part is off centre and the dark rim is widest at the lower right. For the body
    // (50, 77, 23, 18) the light starts at (43.1, 68.9) and the outer radius is 26.45.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0, 0, 0.1, 0.06);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0.1, 0.24);
    cairo_set_source(p.cr(), g);
    cairo_paint(p.cr());
    // The context took its own reference in cairo_set_source, so ours is dropped here; skipping
    // this would leak a pattern on each call. The other gradients in this code follow the same
    // rule.
    cairo_pattern_destroy(g);
}

using Part = CatGear::Part;

void DrawPattern(const Painter& p, const L& l, Part part) {
    cairo_t* cr = p.cr();
    const Color s = l.second;
    if (CatGear::Pattern(p, l, part)) return;
    switch (l.pattern) {
        case L::Pattern::Plain:
        default: break;
        case L::Pattern::Stripes:
        case L::Pattern::Tabby: {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            double w = l.pattern == L::Pattern::Tabby ? 2.6 : 4.2;
            p.SetColor(s.WithAlpha(0.85f));
            cairo_set_line_width(cr, w);
            if (part == Part::Head) {
                if (l.pattern == L::Pattern::Tabby) {
                    cairo_move_to(cr, 42, 33), cairo_line_to(cr, 44, 25), cairo_line_to(cr, 50, 30);
                    cairo_line_to(cr, 56, 25), cairo_line_to(cr, 58, 33);
                } else {
                    for (double x : {43.0, 50.0, 57.0}) cairo_move_to(cr, x, 19), cairo_line_to(cr, x, 29 - std::abs(x - 50) * 0.3);
                }
                for (double side : {-1.0, 1.0}) {
                    cairo_move_to(cr, 50 + side * 31, 42), cairo_line_to(cr, 50 + side * 24, 44);
                    cairo_move_to(cr, 50 + side * 31, 49), cairo_line_to(cr, 50 + side * 25, 50);
                }
                cairo_stroke(cr);
            } else if (part == Part::Body) {
                for (double x : {31.0, 38.0, 62.0, 69.0}) {
                    cairo_move_to(cr, x, 63);
                    cairo_curve_to(cr, x + (x < 50 ? -3 : 3), 72, x + (x < 50 ? -2 : 2), 80, x + (x < 50 ? 1 : -1), 86);
                }
                cairo_stroke(cr);
            } else {
                cairo_set_line_width(cr, w * 0.9);
                for (int i = 0; i < 3; ++i) {
                    double t = 0.3 + i * 0.22;
                    cairo_move_to(cr, 66 + 20 * t - 4, 86 - 34 * t - 2);
                    cairo_line_to(cr, 66 + 20 * t + 4, 86 - 34 * t + 2);
                }
                cairo_stroke(cr);
            }
            break;
        }
        case L::Pattern::Spots:
        case L::Pattern::Starry: {
            int n = part == Part::Head ? 6 : 7;
            for (int i = 0; i < n; ++i) {
                double x, y;
                if (part == Part::Head) {
                    x = 24 + Hash01(l.kind * 31 + l.planet, i) * 52;
                    y = 22 + Hash01(i, l.kind + 7) * 14;
                    if (std::abs(x - 50) < 9) y = 22 + Hash01(i, 3) * 6;
                } else {
                    x = 29 + Hash01(l.kind + 11, i * 3) * 42;
                    y = 64 + Hash01(i * 5, l.kind) * 24;
                    if (std::abs(x - 50) < 12) x += x < 50 ? -10 : 10;
                }
                double r = 2.2 + Hash01(i, l.planet + 3) * 2.6;
                if (l.pattern == L::Pattern::Starry) {
                    p.Star(x, y, r * 1.2, r * 0.45, 4, Hash01(i, 9));
                    p.SetColor(Painter::Lighter(s, 0.6f).WithAlpha(0.95f));
                } else {
                    p.Ellipse(x, y, r, r * 0.85);
                    p.SetColor(s.WithAlpha(0.85f));
                }
                cairo_fill(cr);
            }
            break;
        }
        case L::Pattern::Patches:
        case L::Pattern::Calico: {
            Color c2 = l.pattern == L::Pattern::Calico ? Painter::Hex(0x3B3030) : s;
            if (part == Part::Head) {
                p.Ellipse(33, 30, 15, 12);
                p.SetColor(s), cairo_fill(cr);
                if (l.pattern == L::Pattern::Calico) p.Ellipse(68, 27, 11, 9), p.SetColor(c2), cairo_fill(cr);
            } else if (part == Part::Body) {
                p.Ellipse(65, 70, 12, 10);
                p.SetColor(s), cairo_fill(cr);
                if (l.pattern == L::Pattern::Calico) p.Ellipse(34, 80, 8, 7), p.SetColor(c2), cairo_fill(cr);
            } else {
                cairo_rectangle(cr, 75, 40, 30, 20);
                p.SetColor(s), cairo_fill(cr);
            }
            break;
        }
        case L::Pattern::Tuxedo:
            if (part == Part::Head) {
                p.Ellipse(50, 58, 16, 10);
                cairo_move_to(cr, 46, 58), cairo_line_to(cr, 50, 36), cairo_line_to(cr, 54, 58), cairo_close_path(cr);
                p.SetColor(kWhite), cairo_fill(cr);
            } else if (part == Part::Body) {
                cairo_move_to(cr, 38, 60);
                cairo_curve_to(cr, 40, 78, 44, 92, 50, 96);
                cairo_curve_to(cr, 56, 92, 60, 78, 62, 60);
                cairo_close_path(cr);
                p.SetColor(kWhite), cairo_fill(cr);
            } else {
                cairo_rectangle(cr, 80, 30, 20, 18);
                p.SetColor(kWhite), cairo_fill(cr);
            }
            break;
        case L::Pattern::Points: {
            Color d = Painter::Darker(l.body, 0.45f);
            if (part == Part::Head) {
                cairo_pattern_t* g = cairo_pattern_create_radial(50, 53, 2, 50, 53, 17);
                cairo_pattern_add_color_stop_rgba(g, 0, d.r, d.g, d.b, 0.9);
                cairo_pattern_add_color_stop_rgba(g, 1, d.r, d.g, d.b, 0);
                cairo_set_source(cr, g);
                cairo_paint(cr);
                cairo_pattern_destroy(g);
            } else if (part == Part::Tail) {
                p.SetColor(d);
                cairo_paint(cr);
            }
            break;
        }
        case L::Pattern::Gradient: {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, part == Part::Head ? 18 : 60, 0, part == Part::Head ? 70 : 96);
            cairo_pattern_add_color_stop_rgba(g, 0, s.r, s.g, s.b, part == Part::Head ? 0.75 : 0.0);
            cairo_pattern_add_color_stop_rgba(g, 1, s.r, s.g, s.b, part == Part::Head ? 0.0 : 0.9);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            if (part == Part::Tail) p.SetColor(s.WithAlpha(0.8f)), cairo_paint(cr);
            break;
        }
    }
}

void TailPath(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 64, 86);
    switch (l.tail) {
        case L::Tail::Curl:
            cairo_curve_to(cr, 82, 88, 90, 70, 84, 58);
            cairo_curve_to(cr, 80, 50, 72, 54, 76, 60);
            break;
        case L::Tail::Fluffy: cairo_curve_to(cr, 86, 88, 92, 66, 82, 50); break;
        case L::Tail::Long:
        case L::Tail::Flame:
        case L::Tail::Tuft: cairo_curve_to(cr, 84, 90, 80, 64, 92, 56); cairo_curve_to(cr, 96, 53, 95, 46, 90, 44); break;
        case L::Tail::Bolt:
            cairo_line_to(cr, 80, 80), cairo_line_to(cr, 74, 70), cairo_line_to(cr, 88, 62), cairo_line_to(cr, 82, 52);
            cairo_line_to(cr, 94, 44);
            break;
        case L::Tail::Stub: cairo_curve_to(cr, 70, 88, 74, 84, 74, 80); break;
        default: break;
    }
}

void DrawTail(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    double w = l.tail == L::Tail::Fluffy ? 11 : 8;
    if (l.titan) w += 2;
    TailPath(p, l);
    p.SetColor(OutlineOf(l));
    cairo_set_line_width(cr, w + kLine * 2);
    cairo_stroke(cr);
    // Fill the tail through a mask so the pattern can colour it too.
    cairo_push_group(cr);
    TailPath(p, l);
    p.SetColor(l.body);
    cairo_set_line_width(cr, w);
    cairo_stroke_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_new_path(cr);
    DrawPattern(p, l, Part::Tail);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    if (l.tail == L::Tail::Tuft) {
        p.Ellipse(90, 44, 5, 6);
        p.FillStroke(l.second, OutlineOf(l), kLine * 0.8);
    } else if (l.tail == L::Tail::Flame) {
        p.Glow(90, 40, 12, Painter::Hex(0xFF8A1F, 0.7f));
        cairo_new_path(cr);
        cairo_move_to(cr, 85, 46);
        cairo_curve_to(cr, 82, 38, 88, 32, 92, 24);
        cairo_curve_to(cr, 96, 32, 100, 40, 95, 46);
        cairo_close_path(cr);
        p.FillVertical(24, 46, Painter::Hex(0xE0361A), Painter::Hex(0xFFE36A));
        p.Stroke(Painter::Hex(0xA02A10), 1);
    }
}

void DrawWing(const Painter& p, const L& l, double side, double scale) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 50 + side * 18, 66);
    cairo_scale(cr, side * scale, scale);
    cairo_rotate(cr, -0.35);
    Color base = l.titan ? Painter::Lighter(l.accent2, 0.5f) : kWhite;
    Color tip = l.back == L::Back::BigWings ? kGold : Painter::Lighter(l.accent, 0.55f);
    if (l.back == L::Back::FireWings) base = Painter::Hex(0xFFE36A), tip = Painter::Hex(0xE0361A);
    // Feathers in the coat's own colours (a griffin's brown, a pegasus's white).
    if (l.back == L::Back::Wings && l.face == L::Face::Beak) base = Painter::Lighter(l.body, 0.3f), tip = l.second;
    for (int i = 2; i >= 0; --i) {
        cairo_new_path(cr);
        double len = 30 - i * 6, y = -6 + i * 8;
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 10, y - 14, len, y - 18, len + 6, y - 10);
        cairo_curve_to(cr, len - 2, y - 2, 12, y + 6, 0, y + 6);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, len + 6, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, base.r, base.g, base.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, tip.r, tip.g, tip.b, 1);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        p.Stroke(Painter::Darker(tip, 0.45f), kLine * 0.8 / scale);
    }
    cairo_restore(cr);
}

void DrawCape(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 60);
    cairo_curve_to(cr, 24, 72, 20, 86, 18, 96);
    cairo_curve_to(cr, 40, 100, 60, 100, 82, 96);
    cairo_curve_to(cr, 80, 86, 76, 72, 66, 60);
    cairo_close_path(cr);
    Color c = l.accent;
    p.FillVertical(60, 98, Painter::Lighter(c, 0.15f), Painter::Darker(c, 0.3f));
    p.Stroke(Painter::Darker(c, 0.6f), kLine);
    // Ermine trim on royal capes.
    if (l.head == L::Head::Crown || l.head == L::Head::BigCrown) {
        p.RoundedRect(18, 93, 64, 5, 2.5);
        p.Fill(kWhite);
        p.Stroke(Painter::Darker(c, 0.6f), kLine * 0.6);
        // Seven spots from x 22 to x 79, which keeps them inside the band that runs from 18 to 82.
        for (int i = 0; i < 7; ++i) p.Ellipse(22 + i * 9.5, 95.5, 0.9, 1.4), p.SetColor(kInk), cairo_fill(cr);
    }
}

void DrawMane(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    Color m = Painter::Lighter(Painter::Mix(l.body, l.accent2, 0.5f), 0.1f);
    int n = 16;
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        double a = i * 2 * M_PI / n;
        // Alternates long and short radii to make the jagged edge. The loop runs to i = n to
        // return to the start, and n has to be even so that this last point gets the long radius
        // too and meets the first.
        double r = (i % 2 == 0) ? 42 : 34;
        double x = 50 + r * std::cos(a), y = 46 + r * 0.88 * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else {
            double am = (i - 0.5) * 2 * M_PI / n;
            // The second control point is the end point itself, so each curve bulges around the
            // angle halfway between two points and then arrives without easing into the next one.
            // That keeps the tufts looking separate.
            cairo_curve_to(cr, 50 + 44 * std::cos(am), 46 + 40 * std::sin(am), x, y, x, y);
        }
    }
    cairo_close_path(cr);
    p.FillRadial(40, 32, 46, Painter::Lighter(m, 0.35f), Painter::Darker(m, 0.2f));
    p.Stroke(OutlineOf(l), kLine);
}

// Draws one eye, centred at x 38 or 62 and y 45. A blink takes precedence over the look's own
// eyes, and both it and Happy are single lines that return before the open eye is drawn.
void DrawEye(const Painter& p, const L& l, double side, bool blink) {
    cairo_t* cr = p.cr();
    double cx = 50 + side * 12, cy = 45;
    if (blink || l.eyes == L::Eyes::Happy) {
        cairo_new_path(cr);
        if (blink)
            cairo_arc_negative(cr, cx, cy - 2, 5.5, M_PI * 0.95, M_PI * 0.05);  // shut, curving down
        else
            cairo_arc(cr, cx, cy + 2, 5.5, M_PI * 1.1, M_PI * 1.9);  // smiling ^
        p.Stroke(kInk, 2.6);
        return;
    }
    double rx = 6.2, ry = 7.2;
    if (l.titan) rx = 6.8, ry = 7.8;
    p.Ellipse(cx, cy, rx, ry);
    // A titan gets the coloured iris and slit pupil whatever eyes its look names, unless they are
    // Happy, which has returned above.
    if (l.eyes == L::Eyes::Iris || l.titan) {
        p.FillRadial(cx, cy + 2, ry, Painter::Lighter(l.eye, 0.4f), Painter::Darker(l.eye, 0.25f));
        p.Stroke(kInk, 1.4);
        p.Ellipse(cx, cy + 0.5, 1.8, 5.2);
        p.SetColor(kInk), cairo_fill(cr);
    } else {
        p.SetColor(kInk), cairo_fill(cr);
        // A coloured glint at the bottom of dark eyes.
        p.Ellipse(cx, cy + 3.6, 3.6, 2.4);
        p.SetColor(l.eye.WithAlpha(0.7f)), cairo_fill(cr);
    }
    // Highlights go on after the pupil, or the dark fill would cover them. Sparkle only changes
    // the shape of the large one.
    if (l.eyes == L::Eyes::Sparkle) {
        p.Star(cx - 1.6, cy - 2.2, 3.6, 1.2, 4);
        p.SetColor(kWhite), cairo_fill(cr);
    } else {
        p.Circle(cx - 2.1, cy - 2.7, 2.3);
        p.SetColor(kWhite), cairo_fill(cr);
    }
    p.Circle(cx + 2.2, cy + 2.4, 1.1);
    p.SetColor(kWhite), cairo_fill(cr);
    if (l.eyes == L::Eyes::Sleepy) {
        // A heavy lid in the fur colour.
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - rx - 1, cy - ry - 1, rx * 2 + 2, ry + 0.5);
        // Cairo can only narrow a clip, so the save and restore around it are what let later
        // drawing leave the eye again.
        cairo_save(cr);
        p.Ellipse(cx, cy, rx + 0.4, ry + 0.4);
        cairo_clip(cr);
        // The bottom edge works out to cy - 0.5 for any eye height: with ry 7.2 the lid runs from
        // y 36.8 to 44.5. The lid line below is drawn at that same height and has to move with it.
        cairo_rectangle(cr, cx - rx - 1, cy - ry - 1, rx * 2 + 2, ry + 0.5);
        p.SetColor(Painter::Lighter(l.body, 0.1f)), cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx, cy - 0.5), cairo_line_to(cr, cx + rx, cy - 0.5);
        p.Stroke(kInk, 1.8);
    }
}

void DrawFace(const Painter& p, const L& l, bool blink) {
    cairo_t* cr = p.cr();
    const bool plainFace = l.skin == L::Skin::Robot || l.skin == L::Skin::Snowman || l.skin == L::Skin::Penguin;
    const bool beak = l.face == L::Face::Beak || l.face == L::Face::Carrot;
    if (!plainFace) {
        p.Ellipse(50, 55.5, 11, 6.8);
        p.SetColor(Painter::Lighter(l.body, 0.55f).WithAlpha(0.85f)), cairo_fill(cr);
    }
    if (l.skin != L::Skin::Robot)
        for (double side : {-1.0, 1.0}) {
            p.Ellipse(50 + side * 21, 54, 5, 3);
            p.SetColor(kPink.WithAlpha(0.55f)), cairo_fill(cr);
        }
    for (double side : {-1.0, 1.0})
        if (!CatGear::Eye(p, l, side, blink)) DrawEye(p, l, side, blink);
    if (beak || l.face == L::Face::Visor) return;
    cairo_new_path(cr);
    cairo_move_to(cr, 47.4, 51.2);
    cairo_line_to(cr, 52.6, 51.2);
    cairo_line_to(cr, 50, 54.2);
    cairo_close_path(cr);
    p.Fill(Painter::Hex(0xF26D8F));
    p.Stroke(Painter::Hex(0xA83E5C), 0.9);
    if (l.skin == L::Skin::Robot || l.face == L::Face::Beard) return;
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 54);
    cairo_curve_to(cr, 50, 57.5, 46, 58, 45, 56);
    cairo_move_to(cr, 50, 54);
    cairo_curve_to(cr, 50, 57.5, 54, 58, 55, 56);
    p.Stroke(kInk, 1.3);
    if (plainFace) return;
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 50 + side * 14, 54), cairo_line_to(cr, 50 + side * 29, 51.5);
        cairo_move_to(cr, 50 + side * 14, 56.5), cairo_line_to(cr, 50 + side * 29, 57.5);
    }
    p.Stroke(kInk.WithAlpha(0.45f), 0.8);
}

void Gem(const Painter& p, double x, double y, double r, Color c) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r), cairo_line_to(cr, x + r * 0.8, y), cairo_line_to(cr, x, y + r), cairo_line_to(cr, x - r * 0.8, y);
    cairo_close_path(cr);
    p.FillRadial(x - r * 0.3, y - r * 0.4, r * 1.2, Painter::Lighter(c, 0.6f), c);
    p.Stroke(Painter::Darker(c, 0.5f), 0.7);
}

// Leaves a closed zigzag with points tips spread evenly from x0 to x1. At least 2 are needed,
// since the step divides by points - 1. The tiara (38 to 62, base 22, top 11, 3 tips) has tips at
// x 38, 50 and 62 and valleys at x 44 and 56, each at y 17.05.
void CrownPath(const Painter& p, double x0, double x1, double base, double top, int points) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x0, base);
    double step = (x1 - x0) / (points - 1);
    for (int i = 0; i < points; ++i) {
        double x = x0 + i * step;
        cairo_line_to(cr, x, top);
        // The last tip has no valley after it; the outline drops straight to the base instead.
        if (i < points - 1) cairo_line_to(cr, x + step / 2, top + (base - top) * 0.55);
    }
    cairo_line_to(cr, x1, base);
    cairo_close_path(cr);
}

void DrawHead(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    const Color a = l.accent, a2 = l.accent2;
    const Color ad = Painter::Darker(a, 0.5f);
    switch (l.head) {
        case L::Head::None:
        default: break;
        case L::Head::Bow: {
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 30, 22);
                cairo_curve_to(cr, 30 + side * 4, 12, 30 + side * 13, 14, 30 + side * 11, 22);
                cairo_curve_to(cr, 30 + side * 13, 30, 30 + side * 4, 32, 30, 22);
                p.FillRadial(30 + side * 6, 18, 10, Painter::Lighter(a, 0.35f), a);
                p.Stroke(ad, kLine * 0.8);
            }
            p.Circle(30, 22, 3.4);
            p.FillStroke(Painter::Darker(a, 0.1f), ad, kLine * 0.7);
            break;
        }
        case L::Head::Flower: {
            for (int i = 0; i < 5; ++i) {
                double ang = i * 2 * M_PI / 5;
                p.Circle(69 + 5.2 * std::cos(ang), 21 + 5.2 * std::sin(ang), 4.4);
                p.FillStroke(Painter::Lighter(a, 0.3f), ad, kLine * 0.6);
            }
            p.Circle(69, 21, 3.6);
            p.FillStroke(kGold, kGoldDark, kLine * 0.6);
            break;
        }
        case L::Head::Beanie: {
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 30);
            cairo_curve_to(cr, 24, 6, 76, 6, 76, 30);
            cairo_close_path(cr);
            p.FillRadial(40, 12, 30, Painter::Lighter(a, 0.3f), a);
            p.Stroke(ad, kLine);
            for (int i = 0; i < 5; ++i) {
                cairo_move_to(cr, 32 + i * 9, 28), cairo_line_to(cr, 34 + i * 8, 14);
            }
            p.Stroke(Painter::Darker(a, 0.2f), 1.2);
            p.RoundedRect(22, 26, 56, 8, 4);
            p.FillStroke(Painter::Lighter(a2, 0.2f), Painter::Darker(a2, 0.5f), kLine * 0.8);
            p.Circle(50, 6, 5.5);
            p.FillStroke(kWhite, Painter::Darker(a, 0.4f), kLine * 0.8);
            break;
        }
        case L::Head::Beret: {
            cairo_save(cr);
            cairo_translate(cr, 58, 18);
            cairo_rotate(cr, 0.25);
            p.Ellipse(0, 0, 22, 8);
            p.FillRadial(-6, -4, 22, Painter::Lighter(a, 0.3f), a);
            p.Stroke(ad, kLine);
            cairo_move_to(cr, 0, -8), cairo_line_to(cr, 1, -13);
            p.Stroke(ad, 2.4);
            cairo_restore(cr);
            break;
        }
        case L::Head::Headphones: {
            cairo_new_path(cr);
            cairo_arc(cr, 50, 42, 33, M_PI * 1.02, M_PI * 1.98);
            p.Stroke(Painter::Darker(a2, 0.5f), 7);
            cairo_arc(cr, 50, 42, 33, M_PI * 1.02, M_PI * 1.98);
            p.Stroke(a2, 4);
            for (double side : {-1.0, 1.0}) {
                p.RoundedRect(50 + side * 33 - 6, 34, 12, 18, 5);
                p.FillRadial(50 + side * 32, 38, 12, Painter::Lighter(a, 0.3f), a);
                p.Stroke(ad, kLine);
            }
            break;
        }
        case L::Head::PartyHat: {
            cairo_save(cr);
            cairo_translate(cr, 56, 20);
            cairo_rotate(cr, 0.22);
            cairo_new_path(cr);
            cairo_move_to(cr, -11, 2), cairo_line_to(cr, 0, -26), cairo_line_to(cr, 11, 2);
            cairo_close_path(cr);
            p.FillVertical(-26, 2, Painter::Lighter(a, 0.3f), a);
            cairo_save(cr);
            cairo_clip_preserve(cr);
            for (int i = 0; i < 4; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, -14, -4 - i * 7), cairo_line_to(cr, 14, -10 - i * 7);
                p.Stroke(a2, 2.6);
            }
            cairo_restore(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -11, 2), cairo_line_to(cr, 0, -26), cairo_line_to(cr, 11, 2), cairo_close_path(cr);
            p.Stroke(ad, kLine);
            p.Circle(0, -27, 4);
            p.FillStroke(kGold, kGoldDark, kLine * 0.7);
            cairo_restore(cr);
            break;
        }
        case L::Head::TopHat: {
            Color hat = Painter::Hex(0x2E2A3A);
            p.RoundedRect(38, -2, 24, 22, 2);
            p.FillVertical(-2, 20, Painter::Lighter(hat, 0.25f), hat);
            p.Stroke(kInk, kLine);
            p.RoundedRect(38, 12, 24, 5, 1);
            p.Fill(a);
            p.Stroke(kInk, kLine * 0.6);
            p.Ellipse(50, 20, 19, 4);
            p.FillStroke(hat, kInk, kLine);
            break;
        }
        case L::Head::Tiara: {
            CrownPath(p, 38, 62, 22, 11, 3);
            p.FillVertical(10, 22, Painter::Lighter(Painter::Hex(0xDDE3F0), 0.5f), Painter::Hex(0xAAB3C5));
            p.Stroke(Painter::Hex(0x6A7185), kLine * 0.8);
            Gem(p, 50, 16, 3.2, a);
            break;
        }
        case L::Head::Crown:
        case L::Head::BigCrown: {
            bool big = l.head == L::Head::BigCrown;
            double x0 = big ? 28 : 34, x1 = big ? 72 : 66, top = big ? -6 : 4, base = 24;
            if (big) {
                // Velvet cap inside the crown.
                cairo_new_path(cr);
                cairo_move_to(cr, x0 + 3, base - 2);
                cairo_curve_to(cr, x0 + 4, top - 4, x1 - 4, top - 4, x1 - 3, base - 2);
                cairo_close_path(cr);
                p.FillRadial(44, top + 4, 24, Painter::Lighter(l.accent, 0.3f), Painter::Darker(l.accent, 0.2f));
                p.Stroke(Painter::Darker(l.accent, 0.5f), kLine * 0.7);
            }
            CrownPath(p, x0, x1, base, top, big ? 5 : 4);
            p.FillVertical(top, base, Painter::Hex(0xFFF0A0), kGold);
            p.Stroke(kGoldDark, kLine);
            for (int i = 0; i < (big ? 5 : 4); ++i) {
                double x = x0 + i * (x1 - x0) / (big ? 4 : 3);
                p.Circle(x, top, big ? 2.6 : 2.1);
                p.FillStroke(kWhite, kGoldDark, 0.6);
            }
            p.RoundedRect(x0 - 1, base - 5, x1 - x0 + 2, 6, 2);
            p.FillStroke(Painter::Hex(0xFFD95A), kGoldDark, kLine * 0.7);
            Gem(p, 50, base - 9, big ? 4.5 : 3.4, Painter::Hex(0xE8374F));
            if (big) Gem(p, 39, base - 8, 2.8, Painter::Hex(0x39A0ED)), Gem(p, 61, base - 8, 2.8, Painter::Hex(0x3FCF8E));
            break;
        }
        case L::Head::Halo: {
            p.Glow(50, 6, 16, kGold.WithAlpha(0.5f));
            p.Ellipse(50, 6, 17, 4.6);
            p.Stroke(kGoldDark, 5.2);
            p.Ellipse(50, 6, 17, 4.6);
            p.Stroke(Painter::Hex(0xFFE98A), 3.2);
            break;
        }
        case L::Head::WizardHat: {
            cairo_new_path(cr);
            cairo_move_to(cr, 30, 22);
            cairo_curve_to(cr, 40, 10, 46, -4, 60, -12);
            cairo_curve_to(cr, 58, 0, 64, 12, 70, 22);
            cairo_close_path(cr);
            p.FillVertical(-12, 22, Painter::Lighter(a2, 0.1f), Painter::Darker(a2, 0.35f));
            p.Stroke(Painter::Darker(a2, 0.6f), kLine);
            p.Star(50, 8, 4, 1.7, 5);
            p.FillStroke(kGold, kGoldDark, 0.6);
            p.Star(60, -2, 2.4, 1, 5);
            p.SetColor(kGold), cairo_fill(cr);
            p.Ellipse(50, 22, 25, 5);
            p.FillStroke(Painter::Darker(a2, 0.2f), Painter::Darker(a2, 0.6f), kLine);
            break;
        }
    }
}

void DrawNeck(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    const Color a = l.accent, ad = Painter::Darker(l.accent, 0.5f);
    auto collar = [&](Color c) {
        cairo_new_path(cr);
        cairo_move_to(cr, 31, 62);
        cairo_curve_to(cr, 40, 69, 60, 69, 69, 62);
        p.Stroke(Painter::Darker(c, 0.5f), 7.5);
        cairo_move_to(cr, 31, 62);
        cairo_curve_to(cr, 40, 69, 60, 69, 69, 62);
        p.Stroke(c, 5);
    };
    switch (l.neck) {
        case L::Neck::None:
        default: break;
        case L::Neck::Collar:
            collar(a);
            p.Circle(50, 68.5, 2.6);
            p.FillStroke(kGold, kGoldDark, 0.8);
            break;
        case L::Neck::Bell:
            collar(a);
            p.Circle(50, 70.5, 4.8);
            p.FillRadial(48.5, 68.5, 6, Painter::Hex(0xFFF4B0), kGold);
            p.Stroke(kGoldDark, kLine * 0.7);
            cairo_move_to(cr, 50, 71.5), cairo_line_to(cr, 50, 75);
            p.Stroke(kGoldDark, 1.2);
            break;
        case L::Neck::Bandana:
            cairo_new_path(cr);
            cairo_move_to(cr, 31, 61);
            cairo_curve_to(cr, 42, 67, 58, 67, 69, 61);
            cairo_line_to(cr, 50, 80);
            cairo_close_path(cr);
            p.FillVertical(61, 80, Painter::Lighter(a, 0.2f), a);
            p.Stroke(ad, kLine);
            for (int i = 0; i < 5; ++i) {
                p.Circle(40 + i * 5, 65 + (i % 2) * 3 + (i == 2 ? 3 : 0), 1.1);
                p.SetColor(kWhite), cairo_fill(cr);
            }
            break;
        case L::Neck::Scarf: {
            Color c = l.accent2;
            collar(c);
            p.RoundedRect(56, 63, 8, 19, 3);
            p.FillStroke(c, Painter::Darker(c, 0.5f), kLine * 0.8);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 56.5, 68 + i * 5), cairo_line_to(cr, 63.5, 68 + i * 5);
            }
            p.Stroke(kWhite.WithAlpha(0.8f), 1.6);
            break;
        }
        case L::Neck::BowTie:
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 50, 66);
                cairo_line_to(cr, 50 + side * 10, 61);
                cairo_line_to(cr, 50 + side * 10, 72);
                cairo_close_path(cr);
                p.FillStroke(a, ad, kLine * 0.8);
            }
            p.RoundedRect(47.5, 63.5, 5, 5, 1.5);
            p.FillStroke(Painter::Darker(a, 0.15f), ad, kLine * 0.6);
            break;
        case L::Neck::Medal:
            cairo_new_path(cr);
            cairo_move_to(cr, 36, 61), cairo_line_to(cr, 50, 72), cairo_line_to(cr, 64, 61);
            p.Stroke(Painter::Darker(a, 0.4f), 5.5);
            cairo_move_to(cr, 36, 61), cairo_line_to(cr, 50, 72), cairo_line_to(cr, 64, 61);
            p.Stroke(a, 3.5);
            p.Circle(50, 75, 6);
            p.FillRadial(48, 73, 7, Painter::Hex(0xFFF2A8), kGold);
            p.Stroke(kGoldDark, kLine * 0.7);
            p.Star(50, 75, 3.6, 1.6, 5);
            p.SetColor(kGoldDark), cairo_fill(cr);
            break;
    }
}

void DrawFaceItem(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    switch (l.face) {
        case L::Face::None:
        default: break;
        case L::Face::Glasses:
            for (double side : {-1.0, 1.0}) {
                p.Circle(50 + side * 12, 45, 8.6);
                p.Fill(Painter::Hex(0xBFE9FF, 0.25f));
                p.Stroke(kInk, 2.2);
            }
            cairo_move_to(cr, 45, 44), cairo_curve_to(cr, 48, 42, 52, 42, 55, 44);
            p.Stroke(kInk, 2);
            break;
        case L::Face::Monocle:
            p.Circle(62, 45, 9);
            p.Fill(Painter::Hex(0xBFE9FF, 0.25f));
            p.Stroke(kGoldDark, 2.4);
            cairo_move_to(cr, 70, 48), cairo_curve_to(cr, 76, 56, 72, 62, 68, 64);
            p.Stroke(kGold, 1.1);
            break;
        case L::Face::StarGlasses:
            for (double side : {-1.0, 1.0}) {
                p.Star(50 + side * 12, 45.5, 10.5, 5.2, 5);
                p.Fill(Painter::Hex(0xFF7EB6, 0.5f));
                p.Stroke(Painter::Hex(0xD6246E), 2.2);
            }
            break;
    }
}

void Sparkle(const Painter& p, double x, double y, double r, Color c) {
    cairo_t* cr = p.cr();
    p.Star(x, y, r, r * 0.28, 4);
    p.SetColor(c), cairo_fill(cr);
}

// Called twice by Draw: first with front false for the glow behind the cat, then with front true
// for the sparkles and stars over it. The effects are bits in one value, so a look can have
// several at once.
void DrawFx(const Painter& p, const L& l, bool front) {
    cairo_t* cr = p.cr();
    if (!front && (l.fx & L::FxAura)) {
        p.Glow(50, 58, 56, Painter::Lighter(l.titan ? l.eye : l.accent, 0.3f).WithAlpha(l.titan ? 0.85f : 0.6f));
        if (l.titan) {
            // Sun rays behind the titan.
            cairo_save(cr);
            cairo_translate(cr, 50, 56);
            for (int i = 0; i < 14; ++i) {
                // The turns add up, and each wedge is fixed in place by the transform in force
                // when its points are added. After 14 turns the full circle is complete, and all
                // rays are filled at once with one gradient fading to clear at radius 54.
                cairo_rotate(cr, 2 * M_PI / 14);
                cairo_move_to(cr, 0, 0), cairo_line_to(cr, -5, -54), cairo_line_to(cr, 5, -54), cairo_close_path(cr);
            }
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 10, 0, 0, 54);
            Color c = Painter::Lighter(l.eye, 0.5f);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.55);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        }
    }
    if (!front) return;
    if (l.fx & L::FxSparkles) {
        Sparkle(p, 12, 30, 5, kWhite);
        Sparkle(p, 88, 18, 4, Painter::Hex(0xFFF3A0));
        Sparkle(p, 90, 82, 3.4, kWhite);
        Sparkle(p, 9, 72, 3, Painter::Hex(0xFFF3A0));
    }
    if (l.fx & L::FxStars) {
        const double pos[][3] = {{14, 14, 4.6}, {86, 40, 4}, {10, 52, 3.3}, {82, 4, 3}};
        for (const auto& s : pos) {
            p.Star(s[0], s[1], s[2], s[2] * 0.45, 5, 0.2);
            p.FillStroke(kGold, kGoldDark, 0.8);
        }
    }
}

// Used for titans only, after the body outline and before the feet and mane, so the mane falls
// over the top of the plate. The gem repeats the eye colour.
void DrawArmour(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    Color m = l.accent2;
    cairo_new_path(cr);
    cairo_move_to(cr, 33, 64);
    cairo_curve_to(cr, 40, 68, 60, 68, 67, 64);
    cairo_curve_to(cr, 68, 76, 62, 86, 50, 90);
    cairo_curve_to(cr, 38, 86, 32, 76, 33, 64);
    cairo_close_path(cr);
    p.FillRadial(44, 70, 24, Painter::Lighter(m, 0.65f), Painter::Darker(m, 0.25f));
    p.Stroke(Painter::Darker(m, 0.6f), kLine);
    for (double side : {-1.0, 1.0}) {
        p.Ellipse(50 + side * 21, 64, 9, 6);
        p.FillRadial(50 + side * 19, 62, 10, Painter::Lighter(m, 0.6f), Painter::Darker(m, 0.2f));
        p.Stroke(Painter::Darker(m, 0.6f), kLine * 0.9);
    }
    Gem(p, 50, 78, 5.5, l.eye);
}

void DrawFoot(const Painter& p, const L& l, double side) {
    cairo_t* cr = p.cr();
    double cx = 50 + side * 11;
    p.Ellipse(cx, 92, 8, 5);
    // Tuxedo and Points carry their markings down to the feet here, as DrawPattern is not called
    // for them.
    Color c = l.pattern == L::Pattern::Tuxedo ? kWhite
              : l.pattern == L::Pattern::Points ? Painter::Darker(l.body, 0.4f)
                                                : Painter::Lighter(l.body, 0.2f);
    p.FillStroke(c, OutlineOf(l), kLine);
    for (double dx : {-2.5, 2.5}) {
        cairo_move_to(cr, cx + dx, 94.5), cairo_line_to(cr, cx + dx, 96);
    }
    p.Stroke(OutlineOf(l).WithAlpha(0.7f), 1);
}

}  // namespace

void CatArt::Draw(const Painter& p, const CatLook& l, bool blink, double x, double y, double size) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // Design square: x 0..100, y top..100; the feet stand near the bottom of the box. Tall
    // hats need more headroom, so those cats are drawn a little smaller.
    double top = CatGear::Tall(l) ? -13 : -5;
    double s = size / (100.0 - top) * l.size;
    cairo_translate(cr, x + size / 2, y + size - size * 0.02);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -50, -99);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    DrawFx(p, l, false);
    // Ground shadow.
    p.Ellipse(50, 96.5, 27, 4);
    p.SetColor({0, 0, 0, 0.18f}), cairo_fill(cr);

    using Bk = CatLook::Back;
    if (!CatGear::Behind(p, l)) {
        if (l.back == Bk::Wings || l.back == Bk::FireWings) DrawWing(p, l, -1, 1), DrawWing(p, l, 1, 1);
        if (l.back == Bk::SmallWings) DrawWing(p, l, -1, 0.7), DrawWing(p, l, 1, 0.7);
        if (l.back == Bk::BigWings) DrawWing(p, l, -1, 1.35), DrawWing(p, l, 1, 1.35);
        if (l.back == Bk::Cape || (l.titan && l.back == Bk::BigWings)) DrawCape(p, l);
    }

    if (l.skin != CatLook::Skin::Snowman) DrawTail(p, l);

    const Color line = OutlineOf(l);
    Color light = Painter::Lighter(l.body, 0.12f);
    if (l.skin == CatLook::Skin::Crystal) light = light.WithAlpha(0.88f);
    if (l.skin == CatLook::Skin::Robot) light = l.body;
    // Body.
    BodyPath(p, l);
    p.SetColor(light), cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    if (l.skin != CatLook::Skin::Robot && l.skin != CatLook::Skin::Snowman) {
        p.Ellipse(50, 82, 12.5, 11);
        p.SetColor(l.belly), cairo_fill(cr);
    }
    DrawPattern(p, l, Part::Body);
    CatGear::SkinDetail(p, l, Part::Body);
    Shade(p, 50, 77, 23, 18);
    cairo_restore(cr);
    BodyPath(p, l);
    p.Stroke(line, kLine);
    if (l.titan) DrawArmour(p, l);
    if (l.feet == CatLook::Feet::Paws) {
        DrawFoot(p, l, -1);
        DrawFoot(p, l, 1);
    } else {
        CatGear::Feet(p, l);
    }
    CatGear::OverBody(p, l);
    CatGear::Prop(p, l);
    CatGear::Paw(p, l);

    if (l.titan) DrawMane(p, l);
    // Ears under the head.
    for (double side : {-1.0, 1.0}) {
        EarPath(p, l.ears, side, false);
        p.SetColor(light), cairo_fill_preserve(cr);
        p.Stroke(line, kLine);
        EarPath(p, l.ears, side, true);
        Color inner = l.pattern == CatLook::Pattern::Points ? Painter::Darker(l.body, 0.45f) : kPink;
        if (l.skin == CatLook::Skin::Robot) inner = Painter::Darker(l.body, 0.3f);
        p.SetColor(inner), cairo_fill(cr);
        if (l.ears == CatLook::Ears::Tufted) {
            cairo_move_to(cr, 50 + side * 24, 2), cairo_line_to(cr, 50 + side * 23, -4);
            cairo_move_to(cr, 50 + side * 24, 2), cairo_line_to(cr, 50 + side * 27, -3);
            p.Stroke(line, 1.6);
        }
    }
    // Head.
    HeadPath(p, l);
    p.SetColor(light), cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    DrawPattern(p, l, Part::Head);
    CatGear::SkinDetail(p, l, Part::Head);
    Shade(p, 50, 44, 31, 25);
    cairo_restore(cr);
    HeadPath(p, l);
    p.Stroke(line, kLine);

    DrawFace(p, l, blink);
    if (!CatGear::Neck(p, l)) DrawNeck(p, l);
    if (!CatGear::FaceItem(p, l)) DrawFaceItem(p, l);
    if (!CatGear::Head(p, l)) DrawHead(p, l);
    DrawFx(p, l, true);
    CatGear::Fx(p, l);
    cairo_restore(cr);
}

engine::PicturePtr CatArt::Paint(const CatLook& look, bool blink, std::string name) {
    // Titans get their own canvas size. The canvas is square and the same number is passed to
    // Draw, so the cat's box fills the picture exactly.
    int size = look.titan ? TITAN_SIZE : CAT_SIZE;
    Painter p(size, size);
    Draw(p, look, blink, 0, 0, size);
    return p.ToPicture(std::move(name));
}

}  // namespace game
