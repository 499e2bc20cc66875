#include "game/art/PlanetArt.h"

#include <cmath>

#include "game/art/ItemArt.h"
#include "game/art/Painter.h"
#include "game/art/PlanetTheme.h"

namespace game {
namespace {

using engine::Color;
using T = PlanetTheme;

// Mixes two integers into a repeatable value from 0 to 1, both ends included. Unsigned overflow
// wraps by design. Hash01(0, 0) is 0, which puts planet 0's first land group at x = 200 - 0.5 *
// 150 * 1.6 = 80.
double Hash01(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 2654435761u ^ static_cast<uint32_t>(b) * 40503u;
    h = (h ^ (h >> 16)) * 2246822519u;
    return static_cast<double>((h ^ (h >> 13)) & 0xFFFF) / 65535.0;
}

// Called twice around the globe: first the whole ring, which the disc then covers in the middle,
// then only the near half on top.
void Ring(const Painter& p, const T& t, double cx, double cy, double r, bool front) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.32);
    if (front) {
        // The rectangle lies in the tilted space, so it keeps the half below the ring's own long
        // axis, not below the horizontal.
        cairo_rectangle(cr, -r * 2, 0, r * 4, r * 2);
        cairo_clip(cr);
    }
    for (int i = 0; i < 3; ++i) {
        p.Ellipse(0, 0, r * (1.55 + i * 0.12), r * (0.36 + i * 0.03));
        Color c = i == 1 ? Painter::Lighter(t.globeDetail, 0.3f) : Painter::Mix(t.globeLight, t.globeDetail, 0.5f);
        p.Stroke(c.WithAlpha(front ? 0.95f : 0.7f), r * 0.07);
    }
    cairo_restore(cr);
}

void Surface(const Painter& p, const T& t, int planet, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    switch (t.globe) {
        case T::Globe::Continents:
            for (int i = 0; i < 6; ++i) {
                double x = cx + (Hash01(planet, i) - 0.5) * r * 1.6, y = cy + (Hash01(i, planet + 3) - 0.5) * r * 1.5;
                for (int j = 0; j < 4; ++j)
                    p.Ellipse(x + (Hash01(i, j) - 0.5) * r * 0.45, y + (Hash01(j, i + 9) - 0.5) * r * 0.3,
                              r * (0.12 + Hash01(i + j, 4) * 0.16), r * (0.08 + Hash01(j, 7) * 0.1));
            }
            p.SetColor(t.globeDetail), cairo_fill(cr);
            for (int i = 0; i < 5; ++i) {
                double x = cx + (Hash01(i, 40) - 0.5) * r * 1.7, y = cy + (Hash01(41, i) - 0.5) * r * 1.6;
                p.Ellipse(x, y, r * 0.22, r * 0.05);
            }
            p.SetColor({1, 1, 1, 0.75f}), cairo_fill(cr);
            break;
        case T::Globe::Ice:
            p.Ellipse(cx, cy - r * 0.95, r * 0.8, r * 0.3);
            p.Ellipse(cx, cy + r * 0.98, r * 0.7, r * 0.25);
            p.SetColor(t.globeDetail), cairo_fill(cr);
            for (int i = 0; i < 8; ++i) {
                double x = cx + (Hash01(planet, i) - 0.5) * r * 1.6, y = cy + (Hash01(i, 5) - 0.5) * r * 1.2;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + r * 0.15, y + r * 0.08), cairo_line_to(cr, x + r * 0.22, y - r * 0.05);
            }
            p.Stroke(Painter::Lighter(t.globeLight, 0.4f).WithAlpha(0.8f), r * 0.025);
            break;
        case T::Globe::Lava:
            for (int i = 0; i < 7; ++i) {
                double x = cx + (Hash01(planet, i) - 0.5) * r * 1.5, y = cy + (Hash01(i, 2) - 0.5) * r * 1.5;
                double cr0 = r * (0.08 + Hash01(i, 6) * 0.1);
                p.Circle(x, y, cr0);
                p.SetColor(Painter::Darker(t.globeBase, 0.35f)), cairo_fill(cr);
                p.Circle(x - cr0 * 0.2, y - cr0 * 0.2, cr0 * 0.7);
                p.SetColor(Painter::Darker(t.globeBase, 0.15f)), cairo_fill(cr);
            }
            for (int i = 0; i < 5; ++i) {
                double x = cx + (Hash01(i, 11) - 0.5) * r * 1.6, y = cy + (Hash01(12, i) - 0.5) * r * 1.4;
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + r * 0.2, y - r * 0.1, x + r * 0.3, y + r * 0.12, x + r * 0.5, y + r * 0.02);
            }
            p.Stroke(t.globeDetail, r * 0.035);
            break;
        case T::Globe::Gas:
            for (int i = 0; i < 7; ++i) {
                double y = cy - r + i * r * 0.3 + r * 0.1;
                cairo_move_to(cr, cx - r, y);
                cairo_curve_to(cr, cx - r * 0.3, y - r * 0.08, cx + r * 0.3, y + r * 0.08, cx + r, y);
                Color c = i % 2 ? t.globeDetail : Painter::Lighter(t.globeBase, 0.3f);
                p.Stroke(c.WithAlpha(0.55f), r * (0.09 + 0.05 * (i % 3)));
            }
            // A great storm: a cloud spiral with lightning at its edge.
            p.Ellipse(cx + r * 0.28, cy + r * 0.22, r * 0.3, r * 0.17);
            p.FillStroke(Painter::Lighter(t.globeBase, 0.15f), Painter::Lighter(t.globeDetail, 0.2f), r * 0.03);
            for (int arm = 0; arm < 2; ++arm) {
                for (int i = 0; i <= 24; ++i) {
                    double k = i / 24.0, a = arm * M_PI + k * 3.4, rr = r * (0.03 + k * 0.24);
                    double x = cx + r * 0.28 + rr * std::cos(a), y = cy + r * 0.22 + rr * 0.55 * std::sin(a);
                    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
                }
                p.Stroke(Painter::Lighter(t.globeDetail, 0.4f).WithAlpha(0.9f), r * 0.035);
            }
            for (int i = 0; i < 4; ++i) {
                double x = cx + (Hash01(i, 21) - 0.6) * r * 1.4, y = cy + (Hash01(22, i) - 0.6) * r * 1.2;
                for (int j = 0; j < 3; ++j) p.Circle(x + j * r * 0.08, y - (j == 1 ? r * 0.04 : 0), r * 0.06);
            }
            p.SetColor({1, 1, 1, 0.8f}), cairo_fill(cr);
            cairo_move_to(cr, cx - r * 0.45, cy - r * 0.05), cairo_line_to(cr, cx - r * 0.52, cy + r * 0.12);
            cairo_line_to(cr, cx - r * 0.44, cy + r * 0.1), cairo_line_to(cr, cx - r * 0.5, cy + r * 0.28);
            p.Stroke(Painter::Hex(0xFFE66D), r * 0.03);
            break;
    }
}

// Edits the surface's bytes directly, hence the flush before and the mark_dirty after; without
// them cairo could miss the change when the padlock is drawn.
void Desaturate(const Painter& p) {
    cairo_surface_flush(p.surface());
    unsigned char* data = cairo_image_surface_get_data(p.surface());
    int stride = cairo_image_surface_get_stride(p.surface());
    for (int y = 0; y < p.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < p.width(); ++x) {
            uint32_t px = row[x];
            uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            // Grey, a little dark and cool: premultiplied values stay below alpha.
            uint32_t l = (r * 77 + g * 150 + b * 29) >> 8;
            // The weights sum to 256, so the grey never passes the largest channel. Red 128, green
            // 192, blue 64 give 158, stored as 94, 97, 110.
            uint32_t lr = l * 60 / 100, lg = l * 62 / 100, lb = l * 70 / 100;
            row[x] = (px & 0xFF000000u) | (lr << 16) | (lg << 8) | lb;
        }
    }
    cairo_surface_mark_dirty(p.surface());
}

}  // namespace

engine::PicturePtr PlanetArt::Paint(int planet, bool locked, std::string name) {
    const T& t = T::For(planet);
    Painter p(SIZE, SIZE);
    cairo_t* cr = p.cr();
    // A ringed globe is smaller so that its ring fits: 1.79 * 106 plus half the line is about 193,
    // inside the 200 from centre to edge.
    const double cx = SIZE / 2.0, cy = SIZE / 2.0, r = t.rings ? 106 : 150;
    p.Glow(cx, cy, r * 1.3, t.globeLight.WithAlpha(0.55f));
    if (t.rings) Ring(p, t, cx, cy, r, false);
    p.Circle(cx, cy, r);
    p.FillRadial(cx - r * 0.35, cy - r * 0.4, r * 1.5, t.globeLight, t.globeBase);
    cairo_save(cr);
    // FillRadial kept the circle as the path, and the clip now uses it up; that is why the rim
    // below builds the circle again.
    cairo_clip(cr);
    Surface(p, t, planet, cx, cy, r);
    // Night side.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.45, cy - r * 0.45, r * 0.6, cx - r * 0.2, cy - r * 0.2, r * 1.55);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, t.globeDark.r * 0.5, t.globeDark.g * 0.5, t.globeDark.b * 0.5, 0.85);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    p.Glow(cx - r * 0.4, cy - r * 0.45, r * 0.5, {1, 1, 1, 0.35f});
    cairo_restore(cr);
    p.Circle(cx, cy, r);
    p.Stroke(Painter::Lighter(t.globeLight, 0.5f).WithAlpha(0.6f), 4);
    if (t.rings) Ring(p, t, cx, cy, r, true);
    if (locked) {
        // Greying comes before the glyph so that the padlock stays white.
        Desaturate(p);
        ItemArt::DrawGlyph(p, ItemArt::Glyph::Lock, cx - 70, cy - 75, 140, {1, 1, 1, 1});
    }
    return p.ToPicture(std::move(name));
}

}  // namespace game
