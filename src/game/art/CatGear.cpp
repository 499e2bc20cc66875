#include "game/art/CatGear.h"

#include <cmath>

#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;
using L = CatLook;

constexpr Color kWhite = Painter::Hex(0xFFFFFF);
constexpr Color kSteel = Painter::Hex(0xC8D0DA);
constexpr Color kWood = Painter::Hex(0x9A6434);
constexpr Color kLeaf = Painter::Hex(0x5DAA4A);
constexpr Color kFlameHot = Painter::Hex(0xFFE36A);
constexpr Color kFlame = Painter::Hex(0xFF8A1F);
constexpr Color kFlameDeep = Painter::Hex(0xE0361A);
constexpr double kLine = CatGear::LINE;

int PartIndex(CatGear::Part part) { return static_cast<int>(part); }

Color Dk(Color c, float t = 0.5f) { return Painter::Darker(c, t); }
Color Lt(Color c, float t = 0.35f) { return Painter::Lighter(c, t); }

double Hash01(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 2246822519u + static_cast<uint32_t>(b) * 3266489917u;
    h = (h ^ (h >> 15)) * 668265263u;
    return static_cast<double>((h ^ (h >> 13)) & 0xFFFF) / 65535.0;
}

// A shape with soft outward bumps along an ellipse: fur tufts when small, cloud puffs when big.
void Puffy(const Painter& p, double cx, double cy, double rx, double ry, int n, double bump) {
    cairo_t* cr = p.cr();
    auto at = [&](double a, double grow) {
        return std::pair<double, double>{cx + (rx + grow) * std::cos(a), cy + (ry + grow) * std::sin(a)};
    };
    cairo_new_sub_path(cr);
    auto [x0, y0] = at(0, 0);
    cairo_move_to(cr, x0, y0);
    for (int i = 0; i < n; ++i) {
        double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
        auto [c1x, c1y] = at(a0 + (a1 - a0) * 0.2, bump * 1.6);
        auto [c2x, c2y] = at(a0 + (a1 - a0) * 0.8, bump * 1.6);
        auto [ex, ey] = at(a1, 0);
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, ex, ey);
    }
    cairo_close_path(cr);
}

// One turn of a funnel, from the narrow tip (0) up to the wide top (6).
void TornadoRing(const Painter& p, int i) {
    p.Ellipse(50 + std::sin(i * 1.3) * 4, 98 - i * 13, 6 + i * 6.5, 3.5 + i * 0.6);
    p.FillStroke(Painter::Hex(0xB8BCC8, 0.6f), Painter::Hex(0x6E7282, 0.85f), 1.4);
}

void Line(const Painter& p, double x0, double y0, double x1, double y1, Color c, double w) {
    cairo_move_to(p.cr(), x0, y0);
    cairo_line_to(p.cr(), x1, y1);
    p.Stroke(c, w);
}

// A stick with an outline, for hafts, poles and handles.
void Haft(const Painter& p, double x0, double y0, double x1, double y1, Color c, double w) {
    Line(p, x0, y0, x1, y1, Dk(c, 0.55f), w + 1.8);
    Line(p, x0, y0, x1, y1, c, w);
}

void Bolt(const Painter& p, double x, double y, double s, Color c) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2 * s, y - 10 * s);
    cairo_line_to(cr, x - 4 * s, y + 1 * s);
    cairo_line_to(cr, x + 0.5 * s, y + 1 * s);
    cairo_line_to(cr, x - 2 * s, y + 10 * s);
    cairo_line_to(cr, x + 4.5 * s, y - 2 * s);
    cairo_line_to(cr, x + 0 * s, y - 2 * s);
    cairo_close_path(cr);
    p.FillStroke(c, Dk(c, 0.5f), 0.9);
}

void Flame(const Painter& p, double x, double base, double w, double h) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, base);
    cairo_curve_to(cr, x - w * 1.2, base - h * 0.5, x - w * 0.2, base - h * 0.6, x, base - h);
    cairo_curve_to(cr, x + w * 0.3, base - h * 0.6, x + w * 1.2, base - h * 0.5, x + w, base);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, base - h, 0, base);
    cairo_pattern_add_color_stop_rgb(g, 0, kFlameDeep.r, kFlameDeep.g, kFlameDeep.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, kFlame.r, kFlame.g, kFlame.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kFlameHot.r, kFlameHot.g, kFlameHot.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    p.Stroke(Dk(kFlameDeep, 0.35f), 1.1);
}

void Cloud(const Painter& p, double cx, double cy, double w, Color c) {
    cairo_new_path(p.cr());
    Puffy(p, cx, cy, w, w * 0.42, 7, w * 0.16);
    p.FillRadial(cx - w * 0.3, cy - w * 0.3, w * 1.2, Lt(c, 0.4f), c);
    p.Stroke(Dk(c, 0.45f), 1.6);
}

void Drop(const Painter& p, double x, double y, double s, Color c) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - s * 1.6);
    cairo_curve_to(cr, x + s * 1.2, y - s * 0.2, x + s, y + s, x, y + s);
    cairo_curve_to(cr, x - s, y + s, x - s * 1.2, y - s * 0.2, x, y - s * 1.6);
    cairo_close_path(cr);
    p.FillStroke(c, Dk(c, 0.4f), 0.7);
}

void Snowflake(const Painter& p, double x, double y, double r) {
    for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        cairo_move_to(p.cr(), x - r * std::cos(a), y - r * std::sin(a));
        cairo_line_to(p.cr(), x + r * std::cos(a), y + r * std::sin(a));
    }
    p.Stroke(Painter::Hex(0x6AB8E8), 2.6);
    for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        cairo_move_to(p.cr(), x - r * std::cos(a), y - r * std::sin(a));
        cairo_line_to(p.cr(), x + r * std::cos(a), y + r * std::sin(a));
    }
    p.Stroke(kWhite, 1.3);
}

// Radial shine, the outline and a small highlight: how metal and gems are finished.
void Shiny(const Painter& p, Color c, double hx, double hy, double r, double line = kLine * 0.8) {
    p.FillRadial(hx, hy, r, Lt(c, 0.55f), Dk(c, 0.15f));
    p.Stroke(Dk(c, 0.6f), line);
}

void Dome(const Painter& p, double x0, double x1, double base, double top) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x0, base);
    cairo_curve_to(cr, x0, top, x1, top, x1, base);
    cairo_close_path(cr);
}

void Crystal(const Painter& p, double x, double base, double w, double h, Color c, double tilt) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, x, base);
    cairo_rotate(cr, tilt);
    cairo_new_path(cr);
    cairo_move_to(cr, -w, 0), cairo_line_to(cr, -w, -h * 0.7), cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, w, -h * 0.7), cairo_line_to(cr, w, 0), cairo_close_path(cr);
    p.FillRadial(-w * 0.4, -h * 0.8, h, Lt(c, 0.6f), c);
    p.Stroke(Dk(c, 0.55f), 1.1);
    Line(p, 0, -h, 0, 0, Lt(c, 0.7f).WithAlpha(0.8f), 0.9);
    cairo_restore(cr);
}

}  // namespace

Color CatGear::OutlineOf(const L& l) {
    if (l.skin == L::Skin::Snowman || l.skin == L::Skin::Cloud) return Painter::Hex(0x7A8CA8);
    return Painter::Mix(Painter::Darker(l.body, 0.62f), INK, 0.35f);
}

void CatGear::BodyPath(const Painter& p, const L& l) {
    switch (l.skin) {
        case L::Skin::Chonky: p.Ellipse(50, 76, 29, 20); break;
        case L::Skin::Snowman: p.Circle(50, 75, 22); break;
        case L::Skin::Robot: p.RoundedRect(28, 60, 44, 35, 9); break;
        case L::Skin::Fluffy: Puffy(p, 50, 77, 22, 17, 14, 2.2); break;
        case L::Skin::Cloud: Puffy(p, 50, 77, 22, 16, 8, 4.5); break;
        default: p.Ellipse(50, 77, 23, 18); break;
    }
}

void CatGear::HeadPath(const Painter& p, const L& l) {
    switch (l.skin) {
        case L::Skin::Snowman: p.Ellipse(50, 44, 27, 24); break;
        case L::Skin::Robot: p.RoundedRect(20, 21, 60, 46, 13); break;
        case L::Skin::Fluffy: Puffy(p, 50, 44, 30, 24, 18, 2); break;
        case L::Skin::Cloud: Puffy(p, 50, 44, 29, 23, 9, 4); break;
        default:
            if (l.titan)
                p.Ellipse(50, 44, 32, 26);
            else
                p.Ellipse(50, 44, 31, 25);
            break;
    }
}

bool CatGear::Pattern(const Painter& p, const L& l, Part part) {
    cairo_t* cr = p.cr();
    const Color s = l.second;
    const bool head = part == Part::Head, body = part == Part::Body;
    switch (l.pattern) {
        case L::Pattern::Craters: {
            const double pos[][3] = {{34, 30, 5}, {64, 28, 3.5}, {70, 40, 2.6}, {38, 72, 5}, {62, 82, 4}, {58, 68, 2.8}};
            for (int i = head ? 0 : 3; i < (head ? 3 : 6); ++i) {
                if (part == Part::Tail) break;
                p.Circle(pos[i][0], pos[i][1], pos[i][2]);
                p.Fill(s.WithAlpha(0.55f));
                cairo_new_path(cr);
                cairo_arc(cr, pos[i][0], pos[i][1], pos[i][2], M_PI * 0.1, M_PI * 0.9);
                p.Stroke(Lt(l.body, 0.5f).WithAlpha(0.9f), 1.2);
            }
            return true;
        }
        case L::Pattern::Speckles:
            for (int i = 0; i < 14; ++i) {
                double x = 20 + Hash01(i, l.kind + PartIndex(part)) * 60;
                double y = head ? 20 + Hash01(i * 3, l.kind) * 22 : 60 + Hash01(i * 7, l.kind) * 34;
                if (part == Part::Tail) x = 60 + Hash01(i, 5) * 35, y = 44 + Hash01(i, 9) * 46;
                p.Circle(x, y, 1 + Hash01(i, 2) * 1.2);
                p.SetColor(s.WithAlpha(0.8f)), cairo_fill(cr);
            }
            return true;
        case L::Pattern::Circuit: {
            cairo_new_path(cr);
            if (head) {
                cairo_move_to(cr, 26, 34), cairo_line_to(cr, 32, 28), cairo_line_to(cr, 42, 28);
                cairo_move_to(cr, 74, 34), cairo_line_to(cr, 68, 28), cairo_line_to(cr, 58, 28), cairo_line_to(cr, 58, 22);
            } else if (body) {
                cairo_move_to(cr, 34, 66), cairo_line_to(cr, 40, 72), cairo_line_to(cr, 40, 86);
                cairo_move_to(cr, 66, 66), cairo_line_to(cr, 60, 74), cairo_line_to(cr, 66, 80), cairo_line_to(cr, 66, 90);
            } else {
                cairo_move_to(cr, 70, 84), cairo_line_to(cr, 84, 70), cairo_line_to(cr, 84, 56);
            }
            p.Stroke(s.WithAlpha(0.9f), 1.6);
            const double dots[][2] = {{42, 28}, {58, 22}, {40, 86}, {66, 90}, {84, 56}};
            for (auto& d : dots) p.Circle(d[0], d[1], 2), p.SetColor(s), cairo_fill(cr);
            return true;
        }
        case L::Pattern::Cracks: {
            cairo_new_path(cr);
            if (head) {
                cairo_move_to(cr, 30, 26), cairo_line_to(cr, 36, 33), cairo_line_to(cr, 33, 40);
                cairo_move_to(cr, 66, 22), cairo_line_to(cr, 62, 30), cairo_line_to(cr, 70, 36);
            } else if (body) {
                cairo_move_to(cr, 32, 66), cairo_line_to(cr, 40, 74), cairo_line_to(cr, 36, 84), cairo_line_to(cr, 44, 92);
                cairo_move_to(cr, 68, 66), cairo_line_to(cr, 60, 76), cairo_line_to(cr, 66, 88);
            } else {
                cairo_move_to(cr, 70, 86), cairo_line_to(cr, 78, 76), cairo_line_to(cr, 82, 62);
            }
            cairo_path_t* path = cairo_copy_path(cr);
            p.Stroke(s.WithAlpha(0.45f), 4.5);
            cairo_append_path(cr, path);
            p.Stroke(Lt(s, 0.5f), 1.6);
            cairo_path_destroy(path);
            return true;
        }
        case L::Pattern::Nebula:
            for (int i = 0; i < 4; ++i) {
                double x = 25 + Hash01(i, PartIndex(part) + 1) * 50, y = head ? 22 + Hash01(i, 7) * 26 : 60 + Hash01(i, 8) * 30;
                if (part == Part::Tail) x = 80, y = 50 + i * 10;
                p.Glow(x, y, 12, (i % 2 ? l.accent : s).WithAlpha(0.7f));
            }
            return true;
        case L::Pattern::Constellation: {
            const double pts[][2] = {{32, 28}, {42, 24}, {58, 26}, {66, 34}, {36, 66}, {46, 76}, {60, 70}, {64, 86}};
            int from = head ? 0 : 4;
            if (part == Part::Tail) return true;
            cairo_new_path(cr);
            for (int i = from; i < from + 4; ++i)
                i == from ? cairo_move_to(cr, pts[i][0], pts[i][1]) : cairo_line_to(cr, pts[i][0], pts[i][1]);
            p.Stroke(s.WithAlpha(0.6f), 0.9);
            for (int i = from; i < from + 4; ++i) p.Star(pts[i][0], pts[i][1], 3, 1.1, 4), p.SetColor(s), cairo_fill(cr);
            return true;
        }
        case L::Pattern::Galaxy:
            if (body) {
                p.Glow(50, 78, 10, Lt(s, 0.5f));
                for (int arm = 0; arm < 2; ++arm) {
                    cairo_new_path(cr);
                    for (int i = 0; i <= 20; ++i) {
                        double t = i / 20.0, a = arm * M_PI + t * 2.6, r = 3 + t * 16;
                        double x = 50 + r * std::cos(a), y = 78 + r * 0.65 * std::sin(a);
                        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                    }
                    p.Stroke(s.WithAlpha(0.8f), 2.6);
                }
            }
            for (int i = 0; i < 8; ++i) {
                double x = 22 + Hash01(i, 31) * 56, y = head ? 20 + Hash01(i, 4) * 20 : 62 + Hash01(i, 6) * 30;
                if (part == Part::Tail) x = 64 + Hash01(i, 2) * 30, y = 46 + Hash01(i, 3) * 40;
                p.Circle(x, y, 0.9), p.SetColor(kWhite), cairo_fill(cr);
            }
            return true;
        case L::Pattern::Rainbow: {
            const uint32_t bands[] = {0xFF6B6B, 0xFFA94D, 0xFFE066, 0x69DB7C, 0x4DABF7, 0x9775FA};
            double y0 = head ? 19 : part == Part::Body ? 62 : 40, step = head ? 4 : 6;
            for (int i = 0; i < 6; ++i) {
                cairo_rectangle(cr, 0, y0 + i * step, 100, step);
                p.SetColor(Painter::Hex(bands[i], head ? 0.8f : 0.9f)), cairo_fill(cr);
            }
            return true;
        }
        case L::Pattern::Swirl:
            for (int k = 0; k < (head ? 2 : 1); ++k) {
                double cx = head ? (k ? 70 : 30) : 50, cy = head ? 30 : 78, R = head ? 7 : 12;
                if (part == Part::Tail) cx = 82, cy = 62, R = 6;
                cairo_new_path(cr);
                for (int i = 0; i <= 24; ++i) {
                    double t = i / 24.0, a = t * 3.6 * M_PI * (k ? -1 : 1), r = R * t;
                    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
                    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                }
                p.Stroke(s.WithAlpha(0.85f), 1.8);
            }
            return true;
        case L::Pattern::Scales:
            for (int row = 0; row < 5; ++row)
                for (int i = 0; i < 8; ++i) {
                    double x = 22 + i * 8 + (row % 2) * 4, y = head ? 18 + row * 5 : 62 + row * 7;
                    if (head && row > 2) continue;
                    if (part == Part::Tail) x = 62 + i * 5, y = 44 + row * 10;
                    cairo_new_path(cr);
                    cairo_arc(cr, x, y, 4, 0, M_PI);
                    p.Stroke(s.WithAlpha(0.75f), 1.3);
                }
            return true;
        case L::Pattern::Facets: {
            cairo_new_path(cr);
            if (head) {
                cairo_move_to(cr, 20, 40), cairo_line_to(cr, 36, 22), cairo_line_to(cr, 50, 36), cairo_line_to(cr, 64, 20);
                cairo_line_to(cr, 80, 42), cairo_move_to(cr, 36, 22), cairo_line_to(cr, 30, 60);
                cairo_move_to(cr, 64, 20), cairo_line_to(cr, 72, 60);
            } else if (body) {
                cairo_move_to(cr, 28, 70), cairo_line_to(cr, 42, 62), cairo_line_to(cr, 50, 80), cairo_line_to(cr, 60, 62);
                cairo_line_to(cr, 72, 72), cairo_move_to(cr, 50, 80), cairo_line_to(cr, 40, 96), cairo_move_to(cr, 50, 80);
                cairo_line_to(cr, 62, 96);
            } else {
                cairo_move_to(cr, 66, 86), cairo_line_to(cr, 86, 66), cairo_move_to(cr, 80, 80), cairo_line_to(cr, 90, 50);
            }
            p.Stroke(kWhite.WithAlpha(0.7f), 1.2);
            return true;
        }
        case L::Pattern::Bolt:
            if (head)
                Bolt(p, 50, 29, 0.85, s);
            else if (body)
                Bolt(p, 38, 78, 1.2, s), Bolt(p, 63, 78, 0.9, s);
            return true;
        default: return false;
    }
}

void CatGear::SkinDetail(const Painter& p, const L& l, Part part) {
    cairo_t* cr = p.cr();
    const bool head = part == Part::Head;
    switch (l.skin) {
        case L::Skin::Sphynx:
            if (head) {
                for (int i = 0; i < 3; ++i) {
                    cairo_new_path(cr);
                    cairo_arc(cr, 50, 36 + i * 3.2, 9 - i * 1.5, M_PI * 1.15, M_PI * 1.85);
                    p.Stroke(Dk(l.body, 0.25f).WithAlpha(0.8f), 1.1);
                }
            } else if (part == Part::Body) {
                for (double x : {36.0, 64.0}) {
                    cairo_new_path(cr);
                    cairo_arc(cr, x, 64, 6, M_PI * 0.15, M_PI * 0.85);
                    p.Stroke(Dk(l.body, 0.25f).WithAlpha(0.7f), 1);
                }
            }
            break;
        case L::Skin::Robot:
            if (head) {
                Line(p, 20, 34, 80, 34, Dk(l.body, 0.35f).WithAlpha(0.7f), 1.1);
                for (double x : {25.0, 75.0}) p.Circle(x, 27, 1.5), p.FillStroke(Lt(l.body, 0.5f), Dk(l.body, 0.5f), 0.6);
                // A speaker grille for a mouth.
                for (int i = 0; i < 4; ++i) Line(p, 44 + i * 4, 58, 44 + i * 4, 63, Dk(l.body, 0.5f), 1.2);
            } else if (part == Part::Body) {
                p.RoundedRect(38, 68, 24, 16, 4);
                p.FillStroke(Dk(l.accent2, 0.6f), Dk(l.body, 0.55f), 1.2);
                for (int i = 0; i < 3; ++i)
                    p.Circle(44 + i * 6, 76, 1.8), p.SetColor(i == 1 ? l.accent : l.accent2), cairo_fill(cr);
                for (double x : {32.0, 68.0})
                    for (double y : {64.0, 91.0}) p.Circle(x, y, 1.3), p.SetColor(Dk(l.body, 0.4f)), cairo_fill(cr);
            }
            break;
        case L::Skin::Snowman:
            if (part == Part::Body)
                for (double y : {66.0, 75.0, 84.0}) p.Circle(50, y, 2.4), p.SetColor(INK), cairo_fill(cr);
            break;
        case L::Skin::Penguin:
            if (head) {
                for (double side : {-1.0, 1.0}) p.Ellipse(50 + side * 11, 47, 12, 13);
                p.SetColor(kWhite), cairo_fill(cr);
            } else if (part == Part::Body) {
                p.Ellipse(50, 80, 17, 16);
                p.SetColor(kWhite), cairo_fill(cr);
            }
            break;
        case L::Skin::Crystal: {
            L f = l;
            f.pattern = L::Pattern::Facets;
            Pattern(p, f, part);
            if (head) p.Star(34, 28, 5, 1.2, 4), p.SetColor(kWhite), cairo_fill(cr);
            break;
        }
        default: break;
    }
}

bool CatGear::Behind(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    switch (l.back) {
        case L::Back::SolarPanel:
            Haft(p, 50, 62, 50, 40, Painter::Hex(0x8A94A0), 2.4);
            for (double side : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, 50 + side * 28, 52);
                cairo_rotate(cr, side * -0.25);
                p.RoundedRect(-14, -9, 28, 18, 1.5);
                p.FillStroke(Painter::Hex(0x2A4A8A), Painter::Hex(0x12224A), 1.4);
                for (int i = 1; i < 4; ++i) Line(p, -14 + i * 7, -9, -14 + i * 7, 9, Painter::Hex(0x7AA8E8), 0.7);
                Line(p, -14, 0, 14, 0, Painter::Hex(0x7AA8E8), 0.7);
                cairo_restore(cr);
            }
            return true;
        case L::Back::BatWings:
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 50 + side * 14, 66);
                cairo_line_to(cr, 50 + side * 30, 30);
                cairo_line_to(cr, 50 + side * 50, 40);
                cairo_curve_to(cr, 50 + side * 44, 46, 50 + side * 44, 50, 50 + side * 46, 56);
                cairo_curve_to(cr, 50 + side * 38, 56, 50 + side * 36, 62, 50 + side * 36, 68);
                cairo_curve_to(cr, 50 + side * 30, 64, 50 + side * 24, 68, 50 + side * 20, 74);
                cairo_close_path(cr);
                p.FillRadial(50 + side * 30, 36, 30, Lt(l.accent2, 0.3f), Dk(l.accent2, 0.3f));
                p.Stroke(Dk(l.accent2, 0.65f), kLine * 0.8);
                Line(p, 50 + side * 30, 30, 50 + side * 46, 56, Dk(l.accent2, 0.5f), 1);
                Line(p, 50 + side * 30, 30, 50 + side * 36, 68, Dk(l.accent2, 0.5f), 1);
            }
            return true;
        case L::Back::Tornado:
            for (int i = 3; i < 7; ++i) TornadoRing(p, i);
            return true;
        case L::Back::StormCloud:
            Cloud(p, 50, 22, 44, Painter::Hex(0x5A5E7A));
            Bolt(p, 12, 40, 1.2, Painter::Hex(0xFFE66D));
            Bolt(p, 88, 38, 1, Painter::Hex(0xFFE66D));
            return true;
        case L::Back::Flippers:
            for (double side : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, 50 + side * 24, 74);
                cairo_rotate(cr, side * 0.55);
                p.Ellipse(0, 6, 6, 14);
                p.FillStroke(l.body, OutlineOf(l), kLine);
                cairo_restore(cr);
            }
            return true;
        case L::Back::Rainbow: {
            const uint32_t bands[] = {0xFF6B6B, 0xFFA94D, 0xFFE066, 0x69DB7C, 0x4DABF7, 0x9775FA};
            for (int i = 0; i < 6; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, 50, 82, 50 - i * 4, M_PI, 2 * M_PI);
                p.Stroke(Painter::Hex(bands[i]), 4.2);
            }
            return true;
        }
        case L::Back::Trail: {
            cairo_new_path(cr);
            cairo_move_to(cr, 40, 52);
            cairo_curve_to(cr, 20, 30, 4, 16, -6, 4);
            cairo_curve_to(cr, 14, 10, 40, 22, 64, 40);
            cairo_close_path(cr);
            cairo_pattern_t* g = cairo_pattern_create_linear(50, 50, -6, 4);
            cairo_pattern_add_color_stop_rgba(g, 0, l.accent.r, l.accent.g, l.accent.b, 1);
            cairo_pattern_add_color_stop_rgba(g, 0.6, l.accent2.r, l.accent2.g, l.accent2.b, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, l.accent2.r, l.accent2.g, l.accent2.b, 0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_move_to(cr, 44, 50), cairo_curve_to(cr, 30, 36, 16, 26, 4, 16);
            p.Stroke(kWhite.WithAlpha(0.7f), 2.4);
            p.Glow(50, 56, 34, l.accent.WithAlpha(0.6f));
            return true;
        }
        case L::Back::Ring:
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 50, 74);
            cairo_rotate(cr, -0.18);
            cairo_scale(cr, 44, 10);
            cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
            cairo_restore(cr);
            p.Stroke(Dk(l.accent, 0.35f), 7);
            return true;
        default: return false;
    }
}

void CatGear::OverBody(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    if (l.back == L::Back::Ring) {
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 50, 74);
            cairo_rotate(cr, -0.18);
            cairo_scale(cr, 44, 10);
            cairo_arc(cr, 0, 0, 1, 0, M_PI);
            cairo_restore(cr);
            pass == 0 ? p.Stroke(Dk(l.accent, 0.5f), 8.5) : p.Stroke(l.accent, 5.5);
        }
        cairo_new_path(cr);
    }
    if (l.back == L::Back::Tornado)
        for (int i = 0; i < 3; ++i) TornadoRing(p, i);
    if (l.skin == L::Skin::Snowman) {
        // Twig arms.
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 72), cairo_line_to(cr, 14, 60), cairo_move_to(cr, 19, 64), cairo_line_to(cr, 15, 70);
        cairo_move_to(cr, 70, 72), cairo_line_to(cr, 88, 62), cairo_move_to(cr, 82, 65), cairo_line_to(cr, 84, 58);
        p.Stroke(Painter::Hex(0x6B4226), 2.2);
    }
}

void CatGear::Feet(const Painter& p, const L& l) {
    for (double side : {-1.0, 1.0}) {
        double cx = 50 + side * 11;
        if (l.feet == L::Feet::Wheels) {
            p.Circle(cx, 92, 7);
            p.FillStroke(Painter::Hex(0x3A3A44), INK, kLine * 0.8);
            p.Circle(cx, 92, 3);
            p.FillStroke(kSteel, Dk(kSteel), 0.8);
            continue;
        }
        Color boot = l.accent.r + l.accent.g + l.accent.b > 2.4f ? Painter::Hex(0x6B4226) : l.accent;
        if (l.planet == 0) boot = Painter::Hex(0x5A3420);  // leather for the fairy-tale hero
        p.RoundedRect(cx - 7, 82, 14, 12, 3);
        p.FillStroke(boot, Dk(boot, 0.6f), kLine * 0.8);
        p.Ellipse(cx + side * 1.5, 94, 9, 4);
        p.FillStroke(boot, Dk(boot, 0.6f), kLine * 0.8);
        p.RoundedRect(cx - 8.5, 80, 17, 5, 2);
        p.FillStroke(Lt(boot, 0.3f), Dk(boot, 0.6f), kLine * 0.6);
    }
}

void CatGear::Paw(const Painter& p, const L& l) {
    if (l.prop == L::Prop::None) return;
    Color c = l.skin == L::Skin::Penguin || l.skin == L::Skin::Robot ? l.body : Lt(l.body, 0.12f);
    if (l.skin == L::Skin::Snowman) c = Painter::Hex(0x6B4226);
    p.Ellipse(27, 74, 5.6, 4.8);
    p.FillStroke(c, OutlineOf(l), kLine * 0.8);
}

void CatGear::Prop(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    const Color a = l.accent, a2 = l.accent2;
    switch (l.prop) {
        case L::Prop::None: break;
        case L::Prop::Yarn:
            cairo_move_to(cr, 27, 76), cairo_curve_to(cr, 30, 90, 40, 86, 44, 96);
            p.Stroke(a, 1.4);
            p.Circle(17, 84, 10);
            p.FillRadial(14, 80, 12, Lt(a, 0.4f), a);
            p.Stroke(Dk(a), kLine * 0.8);
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, 17 + (i - 1) * 3, 84, 8 - i, M_PI * (0.2 + i * 0.4), M_PI * (1.1 + i * 0.4));
                p.Stroke(Dk(a, 0.3f), 1);
            }
            break;
        case L::Prop::Fish:
            cairo_save(cr);
            cairo_translate(cr, 22, 70);
            cairo_rotate(cr, -0.4);
            p.Ellipse(0, 0, 5, 11);
            p.FillStroke(Painter::Hex(0x8FB8DE), Painter::Hex(0x3A6A9A), 1.4);
            cairo_move_to(cr, 0, 10), cairo_line_to(cr, -5, 18), cairo_line_to(cr, 5, 18), cairo_close_path(cr);
            p.FillStroke(Painter::Hex(0x8FB8DE), Painter::Hex(0x3A6A9A), 1.2);
            p.Circle(0, -6, 1.4), p.SetColor(INK), cairo_fill(cr);
            cairo_restore(cr);
            break;
        case L::Prop::Rapier:
            Line(p, 26, 76, 8, 28, Painter::Hex(0x6E7888), 3.2);
            Line(p, 26, 76, 8, 28, kSteel, 1.8);
            p.Ellipse(27, 78, 5, 3);
            p.FillStroke(GOLD, GOLD_DARK, 1);
            break;
        case L::Prop::Anchor:
            Haft(p, 18, 62, 18, 92, Painter::Hex(0x5A6A80), 3);
            p.Circle(18, 58, 3.6), p.Stroke(Painter::Hex(0x3A4A60), 2.4);
            Line(p, 11, 68, 25, 68, Painter::Hex(0x3A4A60), 2.6);
            cairo_new_path(cr);
            cairo_arc_negative(cr, 18, 84, 9, M_PI * 0.95, M_PI * 0.05);
            p.Stroke(Painter::Hex(0x3A4A60), 3);
            break;
        case L::Prop::Baguette:
            cairo_save(cr);
            cairo_translate(cr, 20, 66);
            cairo_rotate(cr, 0.45);
            p.RoundedRect(-5, -24, 10, 48, 5);
            p.FillRadial(-2, -10, 26, Painter::Hex(0xF2C779), Painter::Hex(0xC98A3E));
            p.Stroke(Painter::Hex(0x8A5520), kLine * 0.7);
            for (int i = 0; i < 4; ++i) Line(p, -3, -16 + i * 10, 3, -20 + i * 10, Painter::Hex(0xFFF0C8), 1.4);
            cairo_restore(cr);
            break;
        case L::Prop::Palette:
            Line(p, 29, 70, 14, 44, Painter::Hex(0x8A5A30), 2);
            p.Ellipse(14, 44, 2, 3), p.SetColor(a), cairo_fill(cr);
            p.Ellipse(17, 78, 13, 9);
            p.FillStroke(Painter::Hex(0xE8C898), Painter::Hex(0x9A7040), kLine * 0.8);
            {
                const uint32_t dabs[] = {0xE63946, 0xFFC93C, 0x3FA7F5, 0x7BD389};
                for (int i = 0; i < 4; ++i)
                    p.Circle(10 + i * 5, 75 + (i % 2) * 4, 2.4), p.SetColor(Painter::Hex(dabs[i])), cairo_fill(cr);
            }
            break;
        case L::Prop::Magnifier:
            Haft(p, 27, 78, 19, 64, Painter::Hex(0x6B4226), 3);
            p.Circle(14, 56, 9);
            p.Fill(Painter::Hex(0xCFEFFF, 0.45f));
            p.Stroke(GOLD_DARK, 3);
            cairo_new_path(cr);
            cairo_arc(cr, 14, 56, 6, M_PI * 1.1, M_PI * 1.5);
            p.Stroke(kWhite, 1.5);
            break;
        case L::Prop::Sword:
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 70), cairo_line_to(cr, 12, 22), cairo_line_to(cr, 16, 18), cairo_line_to(cr, 28, 68);
            cairo_close_path(cr);
            p.FillStroke(kSteel, Painter::Hex(0x5A6470), 1.2);
            Line(p, 18, 72, 34, 66, GOLD_DARK, 4);
            Line(p, 18, 72, 34, 66, GOLD, 2.4);
            break;
        case L::Prop::Shield:
            cairo_new_path(cr);
            cairo_move_to(cr, 8, 62);
            cairo_curve_to(cr, 16, 60, 24, 58, 32, 62);
            cairo_curve_to(cr, 34, 78, 26, 90, 20, 94);
            cairo_curve_to(cr, 14, 90, 6, 78, 8, 62);
            cairo_close_path(cr);
            Shiny(p, a2, 14, 66, 30);
            p.Star(20, 75, 6, 2.6, 5), p.SetColor(a), cairo_fill(cr);
            return;
        case L::Prop::Book:
            cairo_save(cr);
            cairo_translate(cr, 18, 76);
            cairo_rotate(cr, -0.2);
            p.RoundedRect(-10, -12, 20, 24, 2);
            p.FillStroke(a2, Dk(a2, 0.6f), kLine * 0.8);
            p.RoundedRect(-7, -12, 17, 24, 1);
            cairo_new_path(cr);
            cairo_rectangle(cr, 7, -11, 3, 22);
            p.SetColor(Painter::Hex(0xFFF6E0)), cairo_fill(cr);
            p.Star(0, 0, 4, 1.7, 5), p.SetColor(GOLD), cairo_fill(cr);
            cairo_restore(cr);
            break;
        case L::Prop::Staff:
            Haft(p, 20, 96, 12, 22, kWood, 2.8);
            p.Glow(12, 18, 11, Lt(l.titan ? l.eye : a2, 0.3f).WithAlpha(0.9f));
            Crystal(p, 12, 24, 4, 14, Lt(l.titan ? l.eye : a2, 0.2f), 0);
            break;
        case L::Prop::Scepter:
            Haft(p, 26, 80, 16, 36, GOLD, 2.6);
            p.Circle(15, 32, 5.4);
            Shiny(p, GOLD, 13, 30, 7, 1);
            p.Star(15, 32, 3, 1.2, 4), p.SetColor(Painter::Hex(0xE8374F)), cairo_fill(cr);
            break;
        case L::Prop::Orb:
            p.Glow(18, 66, 16, Lt(a, 0.3f).WithAlpha(0.8f));
            p.Circle(18, 66, 9);
            p.FillRadial(15, 62, 11, Lt(a, 0.7f), a);
            p.Stroke(Dk(a, 0.6f), kLine * 0.7);
            p.Circle(15, 62, 2.4), p.SetColor(kWhite.WithAlpha(0.85f)), cairo_fill(cr);
            p.RoundedRect(11, 74, 14, 5, 2);
            p.FillStroke(GOLD, GOLD_DARK, 1);
            break;
        case L::Prop::Scroll:
            p.RoundedRect(9, 62, 18, 26, 2);
            p.FillStroke(Painter::Hex(0xF6E7C1), Painter::Hex(0xA8884A), kLine * 0.7);
            for (int i = 0; i < 4; ++i) Line(p, 12, 68 + i * 5, 24, 68 + i * 5, Painter::Hex(0xA8884A), 0.9);
            for (double y : {62.0, 88.0}) {
                p.RoundedRect(6, y - 3, 24, 6, 3);
                p.FillStroke(Painter::Hex(0xE8D09A), Painter::Hex(0xA8884A), 1);
            }
            break;
        case L::Prop::Wrench:
            Haft(p, 27, 78, 14, 54, Painter::Hex(0x8A94A0), 3.4);
            p.Circle(13, 51, 5.5);
            p.FillStroke(Painter::Hex(0xB8C0CC), Painter::Hex(0x5A6470), 1.2);
            p.Circle(12, 48, 2.6), p.SetColor(Lt(l.body, 0.2f)), cairo_fill(cr);
            break;
        case L::Prop::Binoculars:
            for (double x : {12.0, 24.0}) {
                p.RoundedRect(x - 5, 58, 10, 16, 3);
                p.FillStroke(Painter::Hex(0x3A3A44), INK, kLine * 0.7);
                p.Ellipse(x, 58, 5, 2), p.Fill(Painter::Hex(0x9FD8FF)), cairo_new_path(cr);
            }
            p.RoundedRect(15, 62, 6, 6, 1), p.FillStroke(Painter::Hex(0x5A5A64), INK, 0.8);
            break;
        case L::Prop::Spear:
            Haft(p, 22, 96, 14, 12, kWood, 2.4);
            cairo_new_path(cr);
            cairo_move_to(cr, 13, -2), cairo_line_to(cr, 18, 12), cairo_line_to(cr, 14, 16), cairo_line_to(cr, 9, 11);
            cairo_close_path(cr);
            Shiny(p, l.titan ? GOLD : kSteel, 12, 4, 12, 1.2);
            break;
        case L::Prop::Axe:
            Haft(p, 27, 82, 16, 40, kWood, 2.8);
            cairo_new_path(cr);
            cairo_move_to(cr, 17, 40);
            cairo_curve_to(cr, 8, 36, 2, 42, 2, 50);
            cairo_curve_to(cr, 8, 48, 14, 50, 19, 50);
            cairo_close_path(cr);
            Shiny(p, a, 6, 42, 14, 1.2);
            break;
        case L::Prop::Banner:
            Haft(p, 22, 96, 20, 6, kWood, 2.4);
            cairo_new_path(cr);
            cairo_move_to(cr, 20, 10), cairo_line_to(cr, -4, 12), cairo_line_to(cr, 2, 22), cairo_line_to(cr, -4, 32);
            cairo_line_to(cr, 20, 30), cairo_close_path(cr);
            p.FillStroke(a2, Dk(a2, 0.6f), kLine * 0.7);
            p.Star(8, 21, 4.5, 2, 5), p.SetColor(GOLD), cairo_fill(cr);
            p.Circle(20, 5, 2.4), p.FillStroke(GOLD, GOLD_DARK, 0.8);
            break;
        case L::Prop::Hourglass: {
            double x = 17, y = 72;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 8, y - 11), cairo_line_to(cr, x + 8, y - 11), cairo_line_to(cr, x + 1.5, y);
            cairo_line_to(cr, x + 8, y + 11), cairo_line_to(cr, x - 8, y + 11), cairo_line_to(cr, x - 1.5, y);
            cairo_close_path(cr);
            p.FillStroke(Painter::Hex(0xDFF4FF, 0.8f), Painter::Hex(0x6A8AA8), 1.2);
            cairo_move_to(cr, x - 6, y + 10), cairo_line_to(cr, x + 6, y + 10), cairo_line_to(cr, x, y + 4), cairo_close_path(cr);
            cairo_move_to(cr, x - 4, y - 7), cairo_line_to(cr, x + 4, y - 7), cairo_line_to(cr, x, y - 1), cairo_close_path(cr);
            p.SetColor(Painter::Hex(0xF2C14E)), cairo_fill(cr);
            for (double yy : {y - 12.5, y + 12.5}) p.RoundedRect(x - 10, yy - 2, 20, 4, 1.5), p.FillStroke(GOLD, GOLD_DARK, 1);
            break;
        }
        case L::Prop::Watch:
            cairo_move_to(cr, 27, 72), cairo_curve_to(cr, 30, 62, 24, 60, 18, 66);
            p.Stroke(GOLD_DARK, 1.2);
            p.Circle(16, 76, 9);
            Shiny(p, GOLD, 13, 72, 11, 1.2);
            p.Circle(16, 76, 6.5), p.FillStroke(Painter::Hex(0xFFFDF4), GOLD_DARK, 0.8);
            Line(p, 16, 76, 16, 71.5, INK, 1.1);
            Line(p, 16, 76, 19.5, 77.5, INK, 1.1);
            break;
        case L::Prop::Quill:
            cairo_new_path(cr);
            cairo_move_to(cr, 26, 78);
            cairo_curve_to(cr, 10, 66, 4, 50, 8, 36);
            cairo_curve_to(cr, 18, 46, 24, 60, 26, 78);
            cairo_close_path(cr);
            p.FillStroke(a, Dk(a, 0.55f), kLine * 0.7);
            Line(p, 26, 78, 10, 42, Dk(a, 0.4f), 0.9);
            p.Circle(30, 92, 4.2), p.FillStroke(Painter::Hex(0x2A2E4A), INK, 1);
            break;
        case L::Prop::Telescope:
            cairo_save(cr);
            cairo_translate(cr, 24, 70);
            cairo_rotate(cr, -2.3);
            p.RoundedRect(0, -4, 16, 8, 2), Shiny(p, GOLD, 6, -2, 12, 1.1);
            p.RoundedRect(14, -5.5, 14, 11, 2), Shiny(p, a, 18, -3, 14, 1.1);
            p.Ellipse(28, 0, 2, 5.5), p.FillStroke(Painter::Hex(0x9FD8FF), INK, 0.8);
            cairo_restore(cr);
            break;
        case L::Prop::PlanetModel:
            Haft(p, 26, 80, 18, 64, kWood, 2);
            p.Circle(16, 58, 7.5);
            Shiny(p, Painter::Hex(0xF0A858), 14, 55, 9, 1.1);
            p.Ellipse(16, 58, 13, 3.2);
            p.Stroke(Painter::Hex(0xE8D8A8), 1.8);
            break;
        case L::Prop::Umbrella:
            Haft(p, 25, 80, 12, 16, Painter::Hex(0x6B4226), 1.8);
            cairo_new_path(cr);
            cairo_move_to(cr, 30, 14);
            cairo_curve_to(cr, 28, -6, -6, -8, -6, 16);
            for (int i = 0; i < 3; ++i) {
                double x0 = -6 + i * 12, x1 = x0 + 12;
                cairo_curve_to(cr, x0 + 3, 12, x1 - 3, 12, x1, 16);
            }
            cairo_close_path(cr);
            p.FillRadial(6, 0, 30, Lt(a, 0.4f), a);
            p.Stroke(Dk(a, 0.55f), kLine * 0.8);
            cairo_new_path(cr);
            cairo_move_to(cr, 25, 80), cairo_curve_to(cr, 25, 86, 31, 86, 31, 82);
            p.Stroke(Painter::Hex(0x6B4226), 1.8);
            break;
        case L::Prop::Bow:
            cairo_new_path(cr);
            cairo_move_to(cr, 18, 30), cairo_curve_to(cr, 2, 48, 2, 74, 18, 92);
            p.Stroke(Dk(kWood, 0.3f), 4.4), cairo_move_to(cr, 18, 30), cairo_curve_to(cr, 2, 48, 2, 74, 18, 92);
            p.Stroke(kWood, 2.6);
            Line(p, 18, 30, 18, 92, Painter::Hex(0xF0E6C8), 0.8);
            Line(p, 28, 62, 8, 62, Painter::Hex(0x8A5A30), 1.4);
            cairo_move_to(cr, 6, 62), cairo_line_to(cr, 10, 59), cairo_line_to(cr, 10, 65), cairo_close_path(cr);
            p.FillStroke(kSteel, INK, 0.6);
            break;
        case L::Prop::Torch:
            cairo_new_path(cr);
            // Held out to the side, so the flame clears the head.
            cairo_move_to(cr, 22, 80), cairo_line_to(cr, 4, 52), cairo_line_to(cr, 17, 50), cairo_close_path(cr);
            Shiny(p, GOLD, 10, 56, 20, 1.1);
            p.Glow(10, 40, 14, kFlameHot.WithAlpha(0.8f));
            Flame(p, 10, 51, 7, 20);
            break;
        case L::Prop::Bolt:
            p.Glow(14, 50, 18, Painter::Hex(0xFFF3A0, 0.7f));
            Bolt(p, 16, 52, 2.4, Painter::Hex(0xFFE66D));
            break;
    }
}

bool CatGear::Eye(const Painter& p, const L& l, double side, bool blink) {
    cairo_t* cr = p.cr();
    double cx = 50 + side * 12, cy = 45;
    switch (l.eyes) {
        case L::Eyes::Led:
            if (blink) {
                Line(p, cx - 5, cy, cx + 5, cy, l.eye, 2.6);
                return true;
            }
            p.Glow(cx, cy, 10, l.eye.WithAlpha(0.55f));
            p.RoundedRect(cx - 5.5, cy - 4, 11, 8, 3);
            p.FillStroke(l.eye, Dk(l.eye, 0.5f), 1.2);
            p.RoundedRect(cx - 3.5, cy - 2.5, 4, 2, 1), p.SetColor(kWhite.WithAlpha(0.9f)), cairo_fill(cr);
            return true;
        case L::Eyes::Angry: {
            // A round eye under a frowning brow.
            if (!blink) {
                p.Ellipse(cx, cy + 0.5, 5.8, 6.4);
                p.SetColor(INK), cairo_fill(cr);
                p.Ellipse(cx, cy + 3.5, 3.2, 2), p.SetColor(l.eye.WithAlpha(0.8f)), cairo_fill(cr);
                p.Circle(cx - 1.8, cy - 1.5, 1.9), p.SetColor(kWhite), cairo_fill(cr);
            } else {
                Line(p, cx - 5, cy + 1, cx + 5, cy + 1, INK, 2.4);
            }
            Line(p, cx - side * 7, cy - 10, cx + side * 6, cy - 6, INK, 2.6);
            return true;
        }
        case L::Eyes::Cyclops:
            if (side > 0) return true;
            if (blink) {
                cairo_new_path(cr);
                cairo_arc_negative(cr, 50, 41, 10, M_PI * 0.95, M_PI * 0.05);
                p.Stroke(INK, 3);
                return true;
            }
            p.Ellipse(50, 43, 11, 12);
            p.FillStroke(kWhite, INK, 1.8);
            p.Circle(50, 44, 7), p.FillRadial(49, 46, 7, Lt(l.eye, 0.4f), Dk(l.eye, 0.2f));
            cairo_new_path(cr);
            p.Circle(50, 44.5, 3.2), p.SetColor(INK), cairo_fill(cr);
            p.Circle(47.5, 41, 2), p.SetColor(kWhite), cairo_fill(cr);
            return true;
        default: return false;
    }
}

bool CatGear::FaceItem(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    switch (l.face) {
        case L::Face::Mustache:
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 50, 55);
                cairo_curve_to(cr, 50 + side * 6, 52, 50 + side * 12, 52, 50 + side * 15, 56);
                cairo_curve_to(cr, 50 + side * 18, 59, 50 + side * 20, 55, 50 + side * 19, 52);
                cairo_curve_to(cr, 50 + side * 20, 60, 50 + side * 12, 61, 50, 57);
                cairo_close_path(cr);
                p.FillStroke(Dk(l.body, 0.55f), INK, 1);
                for (double dy : {-3.0, 0.0, 3.0}) Line(p, 50 + side * 22, 54 + dy, 50 + side * 40, 51 + dy * 2.2, INK.WithAlpha(0.7f), 1);
            }
            return true;
        case L::Face::Beard: {
            cairo_new_path(cr);
            cairo_move_to(cr, 32, 54);
            cairo_curve_to(cr, 34, 66, 40, 80, 50, 92);
            cairo_curve_to(cr, 60, 80, 66, 66, 68, 54);
            cairo_curve_to(cr, 62, 62, 38, 62, 32, 54);
            cairo_close_path(cr);
            p.FillRadial(44, 62, 30, kWhite, Painter::Hex(0xC8CCD8));
            p.Stroke(Painter::Hex(0x8A8E9C), 1.4);
            for (int i = 0; i < 3; ++i) Line(p, 44 + i * 6, 66, 46 + i * 4, 80, Painter::Hex(0xA8ACB8), 0.8);
            // The mouth moves above the beard.
            cairo_move_to(cr, 44, 57), cairo_curve_to(cr, 46, 54, 54, 54, 56, 57);
            p.Stroke(Painter::Hex(0x8A8E9C), 1.6);
            return true;
        }
        case L::Face::Visor:
            p.Glow(50, 45, 30, l.accent2.WithAlpha(0.35f));
            p.RoundedRect(23, 38, 54, 14, 7);
            p.FillVertical(38, 52, Lt(l.accent2, 0.2f).WithAlpha(0.9f), Dk(l.accent2, 0.3f).WithAlpha(0.9f));
            p.Stroke(INK, 1.8);
            Line(p, 30, 42, 42, 42, kWhite.WithAlpha(0.8f), 1.4);
            return true;
        case L::Face::Beak:
            cairo_new_path(cr);
            cairo_move_to(cr, 43, 52), cairo_line_to(cr, 57, 52), cairo_line_to(cr, 50, 62), cairo_close_path(cr);
            p.FillStroke(l.accent.r > 0.9f && l.accent.g > 0.5f ? l.accent : Painter::Hex(0xF2A93B), Painter::Hex(0x9A5A10), 1.2);
            Line(p, 44, 55, 56, 55, Painter::Hex(0x9A5A10), 0.9);
            return true;
        case L::Face::Carrot:
            cairo_new_path(cr);
            cairo_move_to(cr, 49, 50), cairo_line_to(cr, 70, 56), cairo_line_to(cr, 49, 56.5), cairo_close_path(cr);
            p.FillStroke(Painter::Hex(0xFF8A1F), Painter::Hex(0xB04A00), 1);
            for (double x : {54.0, 60.0}) Line(p, x, 52, x, 56, Painter::Hex(0xB04A00), 0.7);
            for (int i = 0; i < 5; ++i) p.Circle(40 + i * 5, 60 + (i == 0 || i == 4 ? -1.5 : 0), 1.3), p.SetColor(INK), cairo_fill(cr);
            return true;
        case L::Face::WarPaint:
            for (double side : {-1.0, 1.0})
                for (double dy : {0.0, 4.0}) Line(p, 50 + side * 19, 50 + dy, 50 + side * 27, 49 + dy, l.accent2, 2);
            return true;
        default: return false;
    }
}

bool CatGear::Neck(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    const Color a = l.accent, a2 = l.accent2;
    switch (l.neck) {
        case L::Neck::SailorCollar:
            cairo_new_path(cr);
            cairo_move_to(cr, 28, 61), cairo_line_to(cr, 72, 61), cairo_line_to(cr, 68, 72), cairo_line_to(cr, 50, 78);
            cairo_line_to(cr, 32, 72), cairo_close_path(cr);
            p.FillStroke(a, Dk(a, 0.6f), kLine * 0.8);
            cairo_move_to(cr, 31, 64), cairo_line_to(cr, 69, 64), cairo_move_to(cr, 33, 68), cairo_line_to(cr, 67, 68);
            p.Stroke(kWhite, 1.2);
            cairo_move_to(cr, 50, 74), cairo_line_to(cr, 45, 84), cairo_line_to(cr, 50, 81), cairo_line_to(cr, 55, 84);
            cairo_close_path(cr);
            p.FillStroke(a2, Dk(a2, 0.5f), 1);
            return true;
        case L::Neck::Apron:
            cairo_new_path(cr);
            cairo_move_to(cr, 38, 64), cairo_line_to(cr, 62, 64), cairo_line_to(cr, 64, 90);
            cairo_curve_to(cr, 56, 94, 44, 94, 36, 90), cairo_close_path(cr);
            p.FillStroke(Painter::Hex(0xFFFFFF), Painter::Hex(0x9AA0AC), kLine * 0.7);
            p.RoundedRect(44, 76, 12, 8, 2), p.Stroke(Painter::Hex(0x9AA0AC), 1);
            cairo_move_to(cr, 38, 64), cairo_line_to(cr, 42, 58), cairo_move_to(cr, 62, 64), cairo_line_to(cr, 58, 58);
            p.Stroke(Painter::Hex(0x9AA0AC), 1.4);
            return true;
        case L::Neck::Toga:
            cairo_new_path(cr);
            cairo_move_to(cr, 30, 62), cairo_curve_to(cr, 40, 66, 50, 64, 60, 62);
            cairo_line_to(cr, 74, 86), cairo_curve_to(cr, 66, 90, 60, 92, 54, 94);
            cairo_curve_to(cr, 50, 80, 40, 68, 30, 62), cairo_close_path(cr);
            p.FillRadial(50, 70, 30, kWhite, Painter::Hex(0xD8D4CC));
            p.Stroke(Painter::Hex(0x9A948A), kLine * 0.7);
            cairo_move_to(cr, 32, 63), cairo_curve_to(cr, 42, 70, 52, 82, 55, 93);
            p.Stroke(a, 1.8);
            p.Circle(33, 63, 2.6), p.FillStroke(GOLD, GOLD_DARK, 0.8);
            return true;
        case L::Neck::Ruff:
            cairo_new_path(cr);
            Puffy(p, 50, 64, 22, 6, 12, 2.2);
            p.FillStroke(Lt(l.belly, 0.3f), OutlineOf(l), kLine * 0.8);
            return true;
        case L::Neck::Pendant:
            cairo_new_path(cr);
            cairo_move_to(cr, 34, 62), cairo_curve_to(cr, 40, 72, 60, 72, 66, 62);
            p.Stroke(GOLD_DARK, 1.2);
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 66), cairo_line_to(cr, 56, 72), cairo_line_to(cr, 50, 80), cairo_line_to(cr, 44, 72);
            cairo_close_path(cr);
            p.FillRadial(48, 70, 10, Lt(a, 0.6f), a);
            p.Stroke(GOLD_DARK, 1.4);
            return true;
        default: return false;
    }
}

bool CatGear::Tall(const L& l) {
    using H = L::Head;
    switch (l.head) {
        case H::TopHat: case H::PartyHat: case H::WizardHat: case H::BigCrown: case H::Crown: case H::Halo:
        case H::ChefHat: case H::Antenna: case H::Propeller: case H::RadarDish: case H::CrestHelm: case H::HornHelm:
        case H::Flames: case H::Volcano: case H::GemCluster: case H::Moon: case H::RainCloud: case H::StormCloud:
        case H::Horns: case H::KnightHelm: case H::Cavalier: case H::Pebbles: return true;
        default: return false;
    }
}

bool CatGear::Head(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    const Color a = l.accent, a2 = l.accent2;
    const Color ad = Dk(a);
    using H = L::Head;
    switch (l.head) {
        case H::SleepCap:
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 28);
            cairo_curve_to(cr, 28, 6, 60, 2, 78, 10);
            cairo_curve_to(cr, 86, 14, 90, 24, 90, 34);
            cairo_curve_to(cr, 84, 24, 78, 20, 72, 22);
            cairo_line_to(cr, 76, 28), cairo_close_path(cr);
            p.FillRadial(40, 10, 40, Lt(a, 0.3f), a);
            p.Stroke(ad, kLine);
            for (int i = 0; i < 3; ++i) Line(p, 36 + i * 14, 24, 42 + i * 14, 8 + i * 1.5, a2.WithAlpha(0.9f), 3);
            p.RoundedRect(22, 24, 56, 7, 3.5), p.FillStroke(kWhite, Dk(a, 0.4f), kLine * 0.7);
            p.Circle(90, 36, 5), p.FillStroke(kWhite, Dk(a, 0.4f), kLine * 0.7);
            return true;
        case H::Cavalier:
            Dome(p, 34, 68, 20, -4), Shiny(p, a, 44, 6, 24);
            p.Ellipse(50, 20, 32, 6.5), Shiny(p, a, 40, 16, 32);
            cairo_new_path(cr);
            cairo_move_to(cr, 60, 14);
            cairo_curve_to(cr, 72, -6, 90, -8, 96, 2);
            cairo_curve_to(cr, 84, 0, 74, 6, 62, 18), cairo_close_path(cr);
            p.FillStroke(a2, Dk(a2, 0.45f), kLine * 0.7);
            return true;
        case H::SailorHat:
            Dome(p, 32, 68, 22, 2), p.FillStroke(kWhite, Painter::Hex(0x9AA0AC), kLine * 0.8);
            p.Ellipse(50, 21, 22, 4.5), p.FillStroke(a, Dk(a, 0.6f), kLine * 0.8);
            p.Circle(50, 6, 2.6), p.FillStroke(a2, Dk(a2), 0.8);
            return true;
        case H::ChefHat:
            p.RoundedRect(34, 12, 32, 12, 2), p.FillStroke(kWhite, Painter::Hex(0x9AA0AC), kLine * 0.8);
            cairo_new_path(cr);
            for (double x : {38.0, 50.0, 62.0}) p.Circle(x, 4 - (x == 50 ? 4 : 0), 10);
            p.SetColor(Painter::Hex(0x9AA0AC)), cairo_fill_preserve(cr);
            cairo_set_line_width(cr, kLine * 1.6), cairo_stroke(cr);
            for (double x : {38.0, 50.0, 62.0}) p.Circle(x, 4 - (x == 50 ? 4 : 0), 10);
            p.FillRadial(44, -6, 22, kWhite, Painter::Hex(0xE4E8F0)), cairo_new_path(cr);
            p.RoundedRect(34, 12, 32, 12, 2), p.FillStroke(kWhite, Painter::Hex(0x9AA0AC), kLine * 0.8);
            return true;
        case H::Deerstalker:
            Dome(p, 24, 76, 26, 4), p.FillRadial(44, 8, 30, Lt(a, 0.3f), a), p.Stroke(ad, kLine);
            for (int i = 0; i < 4; ++i) Line(p, 30 + i * 12, 25, 34 + i * 10, 10, Dk(a, 0.3f), 1.3);
            Line(p, 28, 18, 72, 18, Dk(a, 0.3f), 1.3);
            p.Ellipse(76, 26, 9, 3.5), p.FillStroke(a, ad, kLine * 0.7);
            p.Ellipse(24, 26, 9, 3.5), p.FillStroke(a, ad, kLine * 0.7);
            p.Circle(50, 6, 3), p.FillStroke(a2, Dk(a2), 0.8);
            return true;
        case H::KnightHelm:
            Dome(p, 20, 80, 36, -4), Shiny(p, kSteel, 40, 6, 40);
            Line(p, 50, 8, 50, 40, Painter::Hex(0x7A8494), 4), Line(p, 50, 8, 50, 40, kSteel, 2);
            p.RoundedRect(22, 32, 56, 5, 2), Shiny(p, kSteel, 40, 32, 30, 1);
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 2), cairo_curve_to(cr, 56, -16, 76, -14, 82, -4);
            cairo_curve_to(cr, 70, -8, 60, -4, 54, 4), cairo_close_path(cr);
            p.FillStroke(a, ad, kLine * 0.7);
            return true;
        case H::Mortarboard:
            Dome(p, 32, 68, 24, 10), p.FillStroke(a, Lt(a, 0.3f), kLine * 0.7);
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 2), cairo_line_to(cr, 84, 10), cairo_line_to(cr, 50, 18), cairo_line_to(cr, 16, 10);
            cairo_close_path(cr);
            p.FillStroke(a, Lt(a, 0.35f), kLine * 0.7);
            cairo_move_to(cr, 50, 10), cairo_line_to(cr, 78, 14), cairo_line_to(cr, 80, 28);
            p.Stroke(GOLD, 1.6);
            p.Circle(80, 30, 2.6), p.FillStroke(GOLD, GOLD_DARK, 0.7);
            return true;
        case H::Laurel: {
            Color leaf = l.titan || l.kind >= 19 ? GOLD : kLeaf;
            for (double side : {-1.0, 1.0}) {
                for (int i = 0; i < 6; ++i) {
                    double t = i / 5.0, ang = M_PI * (1.05 + 0.4 * t);
                    double x = 50 + side * 30 * -std::cos(ang), y = 34 + 22 * std::sin(ang);
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_rotate(cr, side * (0.9 - t * 1.1));
                    p.Ellipse(0, 0, 2.8, 5.2);
                    p.FillStroke(leaf, Dk(leaf, 0.5f), 0.8);
                    cairo_restore(cr);
                }
            }
            return true;
        }
        case H::Hood: {
            cairo_new_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_move_to(cr, 16, 62);
            cairo_curve_to(cr, 10, 20, 30, 2, 50, 2);
            cairo_curve_to(cr, 70, 2, 90, 20, 84, 62);
            cairo_curve_to(cr, 76, 66, 24, 66, 16, 62);
            cairo_close_path(cr);
            p.Ellipse(50, 46, 24, 18);
            p.FillRadial(40, 10, 50, Lt(a, 0.25f), Dk(a, 0.2f));
            p.Stroke(Dk(a, 0.6f), kLine);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            return true;
        }
        case H::Cap:
            Dome(p, 26, 74, 28, 4), Shiny(p, a, 40, 10, 32);
            p.Ellipse(76, 27, 14, 4), p.FillStroke(Dk(a, 0.2f), ad, kLine * 0.8);
            p.Circle(50, 6, 2.4), p.FillStroke(a2, Dk(a2), 0.7);
            return true;
        case H::Antenna:
            Line(p, 50, 22, 50, 2, Painter::Hex(0x5A6470), 2.4);
            p.Glow(50, 0, 9, a.WithAlpha(0.7f));
            p.Circle(50, 0, 4), Shiny(p, a, 49, -1, 5, 1);
            return true;
        case H::Propeller:
            Line(p, 50, 20, 50, 8, Painter::Hex(0x5A6470), 2.6);
            for (double side : {-1.0, 1.0}) p.Ellipse(50 + side * 15, 6, 14, 3.4), Shiny(p, a, 50 + side * 12, 5, 14, 1.2);
            p.Circle(50, 6, 3), Shiny(p, a2, 49, 5, 4, 1);
            return true;
        case H::RadarDish:
            Line(p, 56, 22, 60, 10, Painter::Hex(0x5A6470), 2.4);
            cairo_save(cr);
            cairo_translate(cr, 62, 4);
            cairo_rotate(cr, -0.5);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 14, 0, M_PI);
            cairo_close_path(cr);
            Shiny(p, a, -4, 4, 16, 1.2);
            Line(p, 0, 0, 0, -8, Painter::Hex(0x5A6470), 1.4);
            p.Circle(0, -9, 1.8), p.SetColor(a2), cairo_fill(cr);
            cairo_restore(cr);
            return true;
        case H::Helmet:
            Dome(p, 19, 81, 30, 0), Shiny(p, a, 40, 8, 40);
            p.Ellipse(50, 29, 33, 4.5), p.FillStroke(Dk(a, 0.15f), Dk(a, 0.6f), kLine * 0.8);
            return true;
        case H::GladiatorHelm:
            Dome(p, 20, 80, 32, -2), Shiny(p, a, 40, 6, 40);
            for (double side : {-1.0, 1.0}) {
                p.RoundedRect(50 + side * 27 - 5, 28, 10, 20, 4);
                Shiny(p, a, 50 + side * 27, 32, 12, 1);
            }
            for (int i = 0; i < 7; ++i) Line(p, 50, 4, 32 + i * 6, -10 + std::abs(i - 3) * 2.5, a2, 2.4);
            return true;
        case H::CrestHelm: {
            Color metal = l.titan || l.kind >= 23 ? GOLD : a2;
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 4);
            cairo_curve_to(cr, 30, -18, 70, -18, 76, 4);
            cairo_curve_to(cr, 62, -6, 38, -6, 24, 4);
            cairo_close_path(cr);
            p.FillRadial(44, -10, 30, Lt(a, 0.3f), a);
            p.Stroke(Dk(a, 0.6f), kLine * 0.8);
            Dome(p, 20, 80, 30, 0), Shiny(p, metal, 40, 8, 40);
            p.RoundedRect(20, 26, 60, 5, 2), Shiny(p, metal, 40, 26, 30, 1);
            return true;
        }
        case H::HornHelm:
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 50 + side * 24, 22);
                cairo_curve_to(cr, 50 + side * 38, 18, 50 + side * 44, 6, 50 + side * 40, -8);
                cairo_curve_to(cr, 50 + side * 36, 4, 50 + side * 30, 10, 50 + side * 22, 12);
                cairo_close_path(cr);
                p.FillRadial(50 + side * 34, 4, 18, Painter::Hex(0xFFF8E8), Painter::Hex(0xD8C8A0));
                p.Stroke(Painter::Hex(0x8A7A50), kLine * 0.7);
            }
            Dome(p, 22, 78, 28, 0), Shiny(p, a, 40, 8, 40);
            p.RoundedRect(21, 23, 58, 6, 2), Shiny(p, a2, 40, 23, 30, 1);
            for (int i = 0; i < 5; ++i) p.Circle(28 + i * 11, 26, 1.2), p.SetColor(Lt(a, 0.6f)), cairo_fill(cr);
            return true;
        case H::Flames:
            p.Glow(50, 10, 26, kFlame.WithAlpha(0.6f));
            Flame(p, 36, 24, 7, 22), Flame(p, 64, 24, 7, 22), Flame(p, 50, 22, 9, 32);
            return true;
        case H::Volcano:
            cairo_new_path(cr);
            cairo_move_to(cr, 28, 24), cairo_line_to(cr, 42, 0), cairo_line_to(cr, 58, 0), cairo_line_to(cr, 72, 24);
            cairo_close_path(cr);
            p.FillRadial(44, 6, 30, Lt(a, 0.25f), a);
            p.Stroke(Dk(a, 0.6f), kLine * 0.8);
            cairo_new_path(cr);
            cairo_move_to(cr, 42, 0), cairo_curve_to(cr, 44, 8, 40, 12, 38, 18);
            cairo_curve_to(cr, 44, 14, 48, 6, 50, 2), cairo_curve_to(cr, 54, 8, 58, 12, 60, 10);
            cairo_line_to(cr, 58, 0), cairo_close_path(cr);
            p.FillStroke(a2, Dk(a2, 0.4f), 1);
            p.Glow(50, -2, 12, kFlameHot.WithAlpha(0.8f));
            return true;
        case H::Icicles:
            cairo_new_path(cr);
            cairo_move_to(cr, 22, 30);
            cairo_curve_to(cr, 24, 12, 76, 12, 78, 30);
            for (int i = 0; i < 7; ++i) {
                double x1 = 78 - (i + 1) * 8, xm = 78 - i * 8 - 4;
                cairo_line_to(cr, xm, 30 + (i % 2 ? 6 : 11));
                cairo_line_to(cr, x1, 29);
            }
            cairo_close_path(cr);
            p.FillVertical(14, 40, kWhite, Painter::Hex(0xA8E0FF));
            p.Stroke(Painter::Hex(0x5AA0D0), 1.4);
            return true;
        case H::Earmuffs:
            cairo_new_path(cr);
            cairo_arc(cr, 50, 30, 27, M_PI * 1.05, M_PI * 1.95);
            p.Stroke(Dk(a, 0.45f), 5), cairo_arc(cr, 50, 30, 27, M_PI * 1.05, M_PI * 1.95), p.Stroke(a, 3);
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                Puffy(p, 50 + side * 26, 28, 8, 8, 8, 1.4);
                p.FillRadial(50 + side * 24, 25, 10, kWhite, Lt(a2, 0.5f));
                p.Stroke(Dk(a2, 0.3f), kLine * 0.7);
            }
            return true;
        case H::GemCluster:
            Crystal(p, 38, 24, 4.5, 16, a, -0.4);
            Crystal(p, 62, 24, 4.5, 16, a, 0.4);
            Crystal(p, 50, 22, 6, 26, Lt(a, 0.15f), 0);
            return true;
        case H::WideHat:
            Dome(p, 34, 66, 20, 0), Shiny(p, a, 44, 6, 26);
            p.RoundedRect(34, 14, 32, 5, 1.5), p.SetColor(a2), cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, 12, 24), cairo_curve_to(cr, 30, 12, 70, 12, 88, 24);
            cairo_curve_to(cr, 70, 20, 30, 20, 12, 24), cairo_close_path(cr);
            p.FillStroke(Dk(a, 0.15f), Dk(a, 0.6f), kLine * 0.8);
            return true;
        case H::Moon:
            p.Glow(50, 6, 18, Painter::Hex(0xFFF3A0, 0.7f));
            // A crescent: the full disc with a smaller one taken out of it.
            cairo_push_group(cr);
            p.Circle(50, 6, 12);
            p.FillRadial(44, 4, 14, kWhite, a);
            cairo_new_path(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            p.Circle(57, 2, 10);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            return true;
        case H::Pebbles: {
            const double st[][3] = {{50, 16, 11}, {49, 7, 8}, {51, 0, 5.5}};
            for (const auto& q : st) {
                p.Ellipse(q[0], q[1], q[2], q[2] * 0.55);
                Shiny(p, l.second, q[0] - q[2] * 0.3, q[1] - q[2] * 0.3, q[2] * 1.4, 1.2);
            }
            return true;
        }
        case H::RainCloud:
            for (double x : {36.0, 50.0, 64.0}) Drop(p, x, 16, 1.8, Painter::Hex(0x6AB8F0));
            Cloud(p, 50, 2, 22, Painter::Hex(0xB8C4D8));
            return true;
        case H::StormCloud:
            Bolt(p, 56, 16, 1, Painter::Hex(0xFFE66D));
            Cloud(p, 50, 0, 22, Painter::Hex(0x5A5E7A));
            return true;
        case H::Horns:
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 50 + side * 8, 22);
                cairo_curve_to(cr, 50 + side * 10, 8, 50 + side * 16, 0, 50 + side * 26, -6);
                cairo_curve_to(cr, 50 + side * 22, 4, 50 + side * 20, 14, 50 + side * 18, 22);
                cairo_close_path(cr);
                p.FillRadial(50 + side * 14, 6, 16, Lt(a, 0.4f), Dk(a, 0.2f));
                p.Stroke(Dk(a, 0.6f), kLine * 0.7);
            }
            return true;
        case H::WingedHelm:
            for (double side : {-1.0, 1.0})
                for (int i = 0; i < 3; ++i) {
                    cairo_new_path(cr);
                    double y = 20 - i * 5;
                    cairo_move_to(cr, 50 + side * 28, 24);
                    cairo_curve_to(cr, 50 + side * 34, y - 4, 50 + side * (40 + i * 2), y - 6, 50 + side * (44 - i * 2), y - 8);
                    cairo_curve_to(cr, 50 + side * 38, y, 50 + side * 34, y + 6, 50 + side * 30, 26);
                    cairo_close_path(cr);
                    p.FillStroke(kWhite, Painter::Hex(0x8A94A8), 1);
                }
            Dome(p, 20, 80, 30, 0), Shiny(p, a2, 40, 8, 40);
            p.Star(50, 18, 5, 2, 5), p.FillStroke(GOLD, GOLD_DARK, 0.7);
            return true;
        case H::StarMark:
            p.Glow(50, 29, 10, Lt(a, 0.3f).WithAlpha(0.8f));
            p.Star(50, 29, 6, 2.6, 5), p.FillStroke(Lt(a, 0.4f), GOLD_DARK, 0.9);
            return true;
        case H::Goggles:
            cairo_new_path(cr);
            cairo_arc(cr, 50, 40, 31, M_PI * 1.08, M_PI * 1.92);
            p.Stroke(Dk(a2, 0.3f), 4);
            for (double side : {-1.0, 1.0}) {
                p.Circle(50 + side * 10, 25, 7.5);
                p.FillStroke(Painter::Hex(0x9FD8FF, 0.9f), Painter::Hex(0x6E5A40), 2.6);
                p.Circle(50 + side * 10 - 2, 23, 2), p.SetColor(kWhite.WithAlpha(0.9f)), cairo_fill(cr);
            }
            return true;
        default: return false;
    }
}

void CatGear::Fx(const Painter& p, const L& l) {
    cairo_t* cr = p.cr();
    if (l.fx & L::FxZzz) {
        const double zs[][3] = {{78, 24, 4.5}, {86, 14, 5.5}, {94, 2, 7}};
        for (const auto& z : zs) {
            cairo_new_path(cr);
            double x = z[0], y = z[1], s = z[2];
            cairo_move_to(cr, x - s / 2, y - s / 2), cairo_line_to(cr, x + s / 2, y - s / 2);
            cairo_line_to(cr, x - s / 2, y + s / 2), cairo_line_to(cr, x + s / 2, y + s / 2);
            p.Stroke(Painter::Hex(0x3A4A9A), 3.2);
            cairo_move_to(cr, x - s / 2, y - s / 2), cairo_line_to(cr, x + s / 2, y - s / 2);
            cairo_line_to(cr, x - s / 2, y + s / 2), cairo_line_to(cr, x + s / 2, y + s / 2);
            p.Stroke(kWhite, 1.4);
        }
    }
    if (l.fx & L::FxHearts) {
        const double hs[][3] = {{84, 18, 9}, {92, 4, 6}, {14, 16, 7}};
        for (const auto& h : hs) {
            cairo_new_path(cr);
            p.Heart(h[0], h[1], h[2]);
            p.FillStroke(Painter::Hex(0xFF6B8E), Painter::Hex(0xC83A5E), 1);
        }
    }
    if (l.fx & L::FxDust)
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            Puffy(p, i == 1 ? 86 : 12 + i * 2, 90 - i * 4, 6 - i, 4, 6, 1.4);
            p.FillStroke(Painter::Hex(0xE8D0A8, 0.85f), Painter::Hex(0xB89468, 0.9f), 1);
        }
    if (l.fx & L::FxSnow) {
        const double fl[][3] = {{10, 24, 4}, {90, 14, 3.5}, {92, 72, 3}, {6, 60, 3}};
        for (const auto& f : fl) Snowflake(p, f[0], f[1], f[2]);
    }
    if (l.fx & L::FxEmbers)
        for (int i = 0; i < 6; ++i) {
            double x = 8 + Hash01(i, 77) * 84, y = 4 + Hash01(i, 13) * 40;
            if (x > 30 && x < 70) x = x < 50 ? x - 22 : x + 22;
            p.Glow(x, y, 4, kFlame.WithAlpha(0.9f));
            p.Circle(x, y, 1.3), p.SetColor(kFlameHot), cairo_fill(cr);
        }
    if (l.fx & L::FxSmoke)
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            Puffy(p, 56 + i * 9, -4 - i * 5, 5 + i, 4 + i * 0.6, 6, 1.2);
            p.FillStroke(Painter::Hex(0x9A9AA8, 0.85f), Painter::Hex(0x6E6E7A, 0.9f), 1);
        }
    if (l.fx & L::FxSignal)
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, 66, 0, 8 + i * 6, -M_PI * 0.45, M_PI * 0.05);
            p.Stroke(l.accent2.WithAlpha(1 - i * 0.25f), 2);
        }
    if (l.fx & L::FxWind)
        for (int i = 0; i < 3; ++i) {
            double y = 30 + i * 18, x = i == 1 ? 6 : 90;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 8, y);
            cairo_curve_to(cr, x, y - 2, x + 6, y, x + 4, y - 5);
            cairo_curve_to(cr, x + 2, y - 8, x - 2, y - 6, x - 1, y - 4);
            p.Stroke(Painter::Hex(0x8ED8E8), 2.4);
        }
    if (l.fx & L::FxRain) {
        const double ds[][2] = {{10, 30}, {16, 48}, {88, 40}, {92, 60}, {6, 70}};
        for (const auto& d : ds) Drop(p, d[0], d[1], 2, Painter::Hex(0x6AB8F0));
    }
    if (l.fx & L::FxSparks) {
        const double ss[][2] = {{10, 26}, {90, 30}, {88, 70}, {8, 62}};
        for (const auto& s : ss) {
            cairo_new_path(cr);
            cairo_move_to(cr, s[0] - 4, s[1] - 6), cairo_line_to(cr, s[0] + 2, s[1] - 1);
            cairo_line_to(cr, s[0] - 2, s[1] + 1), cairo_line_to(cr, s[0] + 4, s[1] + 6);
            p.Stroke(Painter::Hex(0xC89A00), 3), cairo_move_to(cr, s[0] - 4, s[1] - 6), cairo_line_to(cr, s[0] + 2, s[1] - 1);
            cairo_line_to(cr, s[0] - 2, s[1] + 1), cairo_line_to(cr, s[0] + 4, s[1] + 6);
            p.Stroke(Painter::Hex(0xFFF07A), 1.6);
        }
    }
}

}  // namespace game
