/*
 * Paints a whole room of a planet as one picture, working from back to front: wallpaper, floor,
 * curtains and window, furniture or throne scene, rug, and a darkened edge last. The theme gives
 * the colours, the room number picks the pattern and the layout, and a repeatable hash varies
 * small things such as board joints, books and stars. The helpers share one cairo context and its
 * current path, so each has to leave that path empty or the next shape would include it. DrawSky
 * fills its box without clipping, which is left to the callers.
 */
#include "game/art/RoomArt.h"

#include <cmath>

#include "game/art/Painter.h"
#include "game/art/PlanetTheme.h"

namespace game {
namespace {

using engine::Color;
using T = PlanetTheme;

// Gives a repeatable value from 0 to 1, both ends included, so a room looks the same each time it
// is painted. Swapping the arguments gives another value, which is how one pair of numbers serves
// for both x and y, or width and height.
double Hash01(int a, int b) {
    uint32_t h = static_cast<uint32_t>(a) * 2246822519u + static_cast<uint32_t>(b) * 3266489917u + 374761393u;
    h = (h ^ (h >> 15)) * 2654435761u;
    return static_cast<double>((h ^ (h >> 13)) & 0xFFFF) / 65535.0;
}

// Covers the wall from the top down to FLOOR_Y, pattern first and panelling over it, so the
// pattern may run on behind the panels.
void Wallpaper(const Painter& p, const T& t, int room, Color wall) {
    cairo_t* cr = p.cr();
    const double H = RoomArt::FLOOR_Y;
    cairo_rectangle(cr, 0, 0, RoomArt::WIDTH, H);
    p.FillVertical(0, H, Painter::Lighter(wall, 0.25f), Painter::Darker(wall, 0.06f));
    // The gradient fill kept its rectangle as the path; without this the pattern's fill would
    // colour the whole wall.
    cairo_new_path(cr);
    Color ink = Painter::Darker(wall, 0.12f).WithAlpha(0.55f);
    Color lite = Painter::Lighter(wall, 0.45f).WithAlpha(0.7f);
    switch (room % 5) {
        case 0:
            // Broad stripes of 22 repeat every 54 pixels; the thin light ones below start at 27 +
            // 9 = 36, near the middle of the gap from 22 to 54.
            for (int x = 0; x < RoomArt::WIDTH; x += 54) cairo_rectangle(cr, x, 0, 22, H);
            p.SetColor(ink.WithAlpha(0.25f)), cairo_fill(cr);
            for (int x = 27; x < RoomArt::WIDTH; x += 54) cairo_rectangle(cr, x + 9, 0, 3, H);
            p.SetColor(lite), cairo_fill(cr);
            break;
        case 1:
            // Odd rows shift by 27, half the spacing of 54, so dots sit between those above. The
            // extra 30 lets a dot be cut by the right edge instead of leaving a gap.
            for (int y = 20, row = 0; y < H; y += 44, ++row)
                for (int x = (row % 2) * 27; x < RoomArt::WIDTH + 30; x += 54) p.Circle(x, y, 7);
            p.SetColor(lite), cairo_fill(cr);
            break;
        case 2:
            // Diamonds are 52 high in rows 60 apart, so they never touch. The rows go on 40 past
            // the skirting line, so that no pattern ends short of the panelling.
            for (int y = 0, row = 0; y < H + 40; y += 60, ++row)
                for (int x = (row % 2) * 40; x < RoomArt::WIDTH + 40; x += 80) {
                    cairo_move_to(cr, x, y - 26), cairo_line_to(cr, x + 18, y), cairo_line_to(cr, x, y + 26), cairo_line_to(cr, x - 18, y);
                    cairo_close_path(cr);
                }
            p.SetColor(ink.WithAlpha(0.22f)), cairo_fill(cr);
            break;
        case 3:
            // Odd rows move by 45, half of the 90 between motifs.
            for (int y = 30, row = 0; y < H; y += 70, ++row)
                for (int x = 20 + (row % 2) * 45; x < RoomArt::WIDTH + 30; x += 90) {
                    if ((x / 45 + row) % 2 == 0)
                        p.Heart(x, y, 16);
                    else
                        p.Star(x, y, 9, 4, 5);
                }
            p.SetColor(lite), cairo_fill(cr);
            break;
        default: {
            // Damask-like medallions for the hall.
            for (int y = 40, row = 0; y < H; y += 90, ++row)
                for (int x = (row % 2) * 60; x < RoomArt::WIDTH + 60; x += 120) {
                    p.Ellipse(x, y, 14, 22);
                    p.Star(x, y, 8, 3, 4);
                }
            // With the even-odd rule the star inside each ellipse becomes a hole that shows the
            // wall. The rule has to go back to winding afterwards, because later fills count on
            // overlapping shapes staying solid.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            p.SetColor(Painter::Darker(wall, 0.18f).WithAlpha(0.35f)), cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
    }
    (void)t;
    // Wainscot panel and skirting.
    cairo_rectangle(cr, 0, H - 120, RoomArt::WIDTH, 120);
    p.FillVertical(H - 120, H, Painter::Mix(wall, t.trim, 0.45f), Painter::Darker(Painter::Mix(wall, t.trim, 0.3f), 0.05f));
    cairo_new_path(cr);
    // Panels 110 wide repeat every 130, which leaves 20 pixels between them.
    for (int x = 20; x < RoomArt::WIDTH; x += 130) p.RoundedRect(x, H - 100, 110, 76, 8);
    p.Stroke(Painter::Darker(wall, 0.15f).WithAlpha(0.5f), 3);
    // The rail spans H - 126 to H - 116 and so hides the seam where the panelling starts at H -
    // 120.
    cairo_rectangle(cr, 0, H - 126, RoomArt::WIDTH, 10);
    p.FillStroke(t.trim, Painter::Darker(t.trim, 0.2f), 2);
    cairo_rectangle(cr, 0, H - 18, RoomArt::WIDTH, 18);
    p.FillStroke(Painter::Darker(t.floorDark, 0.1f), Painter::Darker(t.floorDark, 0.4f), 2);
}

// Lays tiles in room 3 and boards in the others, then a shadow on top of either. Rows grow deeper
// towards the viewer, which gives the floor its perspective.
void Floor(const Painter& p, const T& t, int room) {
    cairo_t* cr = p.cr();
    const double y0 = RoomArt::FLOOR_Y;
    cairo_rectangle(cr, 0, y0, RoomArt::WIDTH, RoomArt::HEIGHT - y0);
    p.FillVertical(y0, RoomArt::HEIGHT, Painter::Darker(t.floor, 0.12f), Painter::Lighter(t.floor, 0.08f));
    cairo_new_path(cr);
    if (room == 3) {
        // Checker tiles in the play room.
        double y = y0;
        for (int row = 0; y < RoomArt::HEIGHT; ++row) {
            // Rows are 40, 49, 58 and so on deep. The last one may run past the bottom, where the
            // canvas cuts it.
            double h = 40 + row * 9;
            // Eight tiles of 67.5 cover 540 pixels; adding the row number to the column swaps the
            // filled tiles from row to row.
            for (int c = 0; c < 8; ++c)
                if ((c + row) % 2 == 0) cairo_rectangle(cr, c * 67.5, y, 67.5, h);
            y += h;
        }
        p.SetColor(Painter::Lighter(t.floor, 0.18f).WithAlpha(0.55f)), cairo_fill(cr);
    } else {
        double y = y0;
        for (int row = 0; y < RoomArt::HEIGHT; ++row) {
            double h = 34 + row * 8;
            cairo_move_to(cr, 0, y), cairo_line_to(cr, RoomArt::WIDTH, y);
            // Each row starts its joints at its own offset between 0 and 180, so the board ends
            // don't line up from one row to the next.
            double off = Hash01(room, row) * 180;
            for (double x = off; x < RoomArt::WIDTH; x += 180) cairo_move_to(cr, x, y), cairo_line_to(cr, x, y + h);
            y += h;
        }
        p.Stroke(t.floorDark.WithAlpha(0.7f), 2.2);
    }
    // Shadow where the floor meets the wall.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + 70);
    // Fades from 22% black at the wall to nothing 70 pixels down, and comes after the boards so
    // that it darkens them too.
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, 0, y0, RoomArt::WIDTH, 70);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Draws from the outside in: shadow, body, border band, inner line, stars. The rings are inset by
// up to 34 across and 22 down on the round rug, so the radii have to be larger than that for each
// ring to appear.
void Rug(const Painter& p, const T& t, double cx, double cy, double rx, double ry, bool grand) {
    cairo_t* cr = p.cr();
    p.Ellipse(cx, cy + 8, rx + 6, ry + 4);
    p.SetColor({0, 0, 0, 0.15f}), cairo_fill(cr);
    if (grand) {
        p.RoundedRect(cx - rx, cy - ry, rx * 2, ry * 2, 18);
    } else {
        p.Ellipse(cx, cy, rx, ry);
    }
    p.FillRadial(cx, cy - ry * 0.3, rx, Painter::Lighter(t.rug, 0.2f), Painter::Darker(t.rug, 0.15f));
    p.Stroke(Painter::Darker(t.rug, 0.35f), 4);
    if (grand)
        p.RoundedRect(cx - rx + 16, cy - ry + 12, rx * 2 - 32, ry * 2 - 24, 12);
    else
        p.Ellipse(cx, cy, rx - 18, ry - 12);
    p.Stroke(t.rugBorder, 7);
    if (grand)
        p.RoundedRect(cx - rx + 30, cy - ry + 24, rx * 2 - 60, ry * 2 - 48, 8);
    else
        p.Ellipse(cx, cy, rx - 34, ry - 22);
    p.Stroke(Painter::Lighter(t.rug, 0.35f), 3);
    // Twelve stars stand 30 degrees apart on an ellipse with the round border's radii: for a rug
    // of 220 x 105 that is 202 x 93.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        p.Star(cx + std::cos(a) * (rx - 18), cy + std::sin(a) * (ry - 12), 7, 3, 4);
    }
    p.SetColor(Painter::Lighter(t.rugBorder, 0.4f)), cairo_fill(cr);
    p.Star(cx, cy, 28, 12, grand ? 8 : 6);
    p.FillStroke(Painter::Lighter(t.rug, 0.35f), t.rugBorder, 3);
}

// Draws frame, sky, glass shine, bars and sill in that order. It goes over curtains already
// painted, so Curtains has to be called first.
void Window(const Painter& p, const T& t, int planet, double x, double y, double w, double h, bool arch) {
    cairo_t* cr = p.cr();
    // Replaces the current path with the window's outline. A positive inset shrinks it and a
    // negative one grows it, so one shape serves both frame and glass.
    auto shape = [&](double inset) {
        double xx = x + inset, yy = y + inset, ww = w - 2 * inset, hh = h - 2 * inset;
        cairo_new_path(cr);
        if (arch) {
            cairo_move_to(cr, xx, yy + hh);
            cairo_line_to(cr, xx, yy + ww / 2);
            // A half circle over the full width forms the top: 200 wide with an inset of 4 gives a
            // radius of 96. The window has to be taller than that radius, or the sides would run
            // upwards.
            cairo_arc(cr, xx + ww / 2, yy + ww / 2, ww / 2, M_PI, 2 * M_PI);
            cairo_line_to(cr, xx + ww, yy + hh);
            cairo_close_path(cr);
        } else {
            p.RoundedRect(xx, yy, ww, hh, 10);
        }
    };
    // Soft light cast on the wall.
    p.Glow(x + w / 2, y + h / 2, w * 0.9, Painter::Lighter(t.skyBottom, 0.4f).WithAlpha(0.25f));
    shape(-10);
    p.FillStroke(t.trim, Painter::Darker(t.trim, 0.3f), 3);
    shape(4);
    cairo_save(cr);
    // DrawSky's glows and clouds can reach outside the box, and only this clip keeps them behind
    // the glass.
    cairo_clip(cr);
    RoomArt::DrawSky(p, planet, x, y, w, h);
    // Glass shine.
    cairo_move_to(cr, x + w * 0.15, y + h), cairo_line_to(cr, x + w * 0.45, y), cairo_line_to(cr, x + w * 0.58, y);
    cairo_line_to(cr, x + w * 0.28, y + h), cairo_close_path(cr);
    p.SetColor({1, 1, 1, 0.12f}), cairo_fill(cr);
    cairo_restore(cr);
    // The outline is needed again for its line, since the clip used it up and the sky drew other
    // paths in between.
    shape(4);
    p.Stroke(Painter::Darker(t.trim, 0.35f), 3);
    // Mullions.
    cairo_move_to(cr, x + w / 2, y + (arch ? 4 : 4)), cairo_line_to(cr, x + w / 2, y + h - 4);
    cairo_move_to(cr, x + 4, y + h * 0.55), cairo_line_to(cr, x + w - 4, y + h * 0.55);
    p.Stroke(t.trim, 9);
    // The same bars again, thinner and darker, so each wide bar gets a groove along its middle.
    cairo_move_to(cr, x + w / 2, y + 4), cairo_line_to(cr, x + w / 2, y + h - 4);
    cairo_move_to(cr, x + 4, y + h * 0.55), cairo_line_to(cr, x + w - 4, y + h * 0.55);
    p.Stroke(Painter::Darker(t.trim, 0.12f), 3);
    // Sill.
    p.RoundedRect(x - 22, y + h + 4, w + 44, 16, 6);
    p.FillStroke(t.trim, Painter::Darker(t.trim, 0.3f), 3);
}

// Hangs a mirrored pair beside the opening, with the outer edges 40 pixels beyond it. The inner
// edges reach 18 pixels into the opening and end up hidden once the window is painted over them.
void Curtains(const Painter& p, const T& t, double x, double y, double w, double h, Color c) {
    cairo_t* cr = p.cr();
    p.RoundedRect(x - 50, y - 34, w + 100, 12, 6);
    p.FillStroke(Painter::Hex(0xB07A3B), Painter::Hex(0x6E4A22), 2);
    for (double side : {-1.0, 1.0}) {
        double ex = side < 0 ? x - 40 : x + w + 40;
        double ix = side < 0 ? x + 18 : x + w - 18;
        cairo_new_path(cr);
        cairo_move_to(cr, ex, y - 26);
        cairo_line_to(cr, ix, y - 26);
        // Multiplying by `side` mirrors the shape: the curtain is drawn in to 14 pixels from its
        // outer edge, to the right on the left side and to the left on the right.
        cairo_curve_to(cr, ix, y + h * 0.35, ex - side * 6, y + h * 0.5, ex - side * 14, y + h * 0.62);
        cairo_curve_to(cr, ex - side * 4, y + h * 0.8, ex, y + h + 40, ex + side * 4, y + h + 60);
        cairo_line_to(cr, ex, y - 26);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(ex, 0, ix, 0);
        Color d = Painter::Darker(c, 0.2f), l = Painter::Lighter(c, 0.15f);
        // Seven stops, light and dark in turn, look like folds. The gradient runs from the outer
        // to the inner edge, so the folds are mirrored as well.
        for (int i = 0; i <= 6; ++i) {
            Color k = i % 2 ? d : l;
            cairo_pattern_add_color_stop_rgb(g, i / 6.0, k.r, k.g, k.b);
        }
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        p.Stroke(Painter::Darker(c, 0.45f), 3);
        // Tie-back.
        p.RoundedRect(ex - side * 14 - 12, y + h * 0.6 - 5, 24, 10, 5);
        p.FillStroke(t.rugBorder, Painter::Darker(t.rugBorder, 0.4f), 2);
    }
}

// Stands six books on the line y, growing upwards. The seed must not be negative, since its
// remainder picks an accent.
void Books(const Painter& p, const T& t, double x, double y, int seed) {
    double bx = x;
    for (int i = 0; i < 6; ++i) {
        // Books are 12 to 20 wide and 40 to 58 high. With the gaps a row takes at most 125 pixels,
        // which on a 190 shelf ends at x + 133, short of the yarn ball's edge at x + 139.
        double w = 12 + Hash01(seed, i) * 8, h = 40 + Hash01(i, seed) * 18;
        Color c = i % 3 == 0 ? t.accents[static_cast<size_t>((i + seed) % 4)]
                             : Painter::Mix(t.accents[static_cast<size_t>((i * 3 + seed) % 4)], t.rug, 0.4f);
        p.RoundedRect(bx, y - h, w, h, 2);
        p.FillStroke(c, Painter::Darker(c, 0.45f), 2);
        cairo_move_to(p.cr(), bx + 2, y - h + 8), cairo_line_to(p.cr(), bx + w - 2, y - h + 8);
        p.Stroke(Painter::Lighter(c, 0.5f), 2);
        bx += w + 1;
    }
}

// Here y is the bottom of the pot. The scale goes into the coordinates and not into the transform,
// so outlines keep their thickness at any size.
void Plant(const Painter& p, const T& t, double x, double y, double s) {
    cairo_t* cr = p.cr();
    Color leaf = Painter::Mix(Painter::Hex(0x5DBB63), t.accents[2], 0.25f);
    for (int i = 0; i < 7; ++i) {
        // The leaves fan out from -1.14 to +1.14 radians around straight up, about 65 degrees to
        // each side.
        double a = -M_PI / 2 + (i - 3) * 0.38;
        cairo_save(cr);
        cairo_translate(cr, x, y - 28 * s);
        cairo_rotate(cr, a + M_PI / 2);
        // The ellipse's lower end sits on the origin, so all leaves turn about one point. That
        // point is 28 * s above the ground, and the pot, 32 * s high and painted later, hides it.
        p.Ellipse(0, -22 * s, 8 * s, 22 * s);
        p.FillStroke(i % 2 ? leaf : Painter::Lighter(leaf, 0.2f), Painter::Darker(leaf, 0.45f), 2);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x - 22 * s, y - 32 * s), cairo_line_to(cr, x + 22 * s, y - 32 * s);
    cairo_line_to(cr, x + 16 * s, y), cairo_line_to(cr, x - 16 * s, y), cairo_close_path(cr);
    p.FillVertical(y - 32 * s, y, Painter::Lighter(t.rug, 0.2f), Painter::Darker(t.rug, 0.15f));
    p.Stroke(Painter::Darker(t.rug, 0.45f), 2.5);
}

// The board's top is at y; books and yarn stand above it and the brackets hang below. The seed
// picks the yarn's accent too, so it must be zero or more.
void Shelf(const Painter& p, const T& t, double x, double y, double w, int seed) {
    cairo_t* cr = p.cr();
    p.RoundedRect(x, y, w, 12, 3);
    p.FillStroke(t.floor, t.floorDark, 2.5);
    for (double bx : {x + 14, x + w - 22}) {
        cairo_move_to(cr, bx, y + 12), cairo_line_to(cr, bx + 8, y + 30), cairo_line_to(cr, bx + 8, y + 12);
        cairo_close_path(cr);
        p.FillStroke(t.floorDark, Painter::Darker(t.floorDark, 0.4f), 2);
    }
    Books(p, t, x + 8, y, seed);
    // Yarn ball.
    double yx = x + w - 34, yy = y - 18;
    p.Circle(yx, yy, 17);
    Color yarn = t.accents[static_cast<size_t>(seed % 4)];
    p.FillRadial(yx - 5, yy - 6, 18, Painter::Lighter(yarn, 0.4f), yarn);
    p.Stroke(Painter::Darker(yarn, 0.45f), 2.5);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, yx - 20 + i * 10, yy + 14, 22, -1.6, -0.6);
    }
    p.Stroke(Painter::Darker(yarn, 0.25f), 2);
}

// Hangs a golden frame around a small landscape with a cat in front of it.
void Frame(const Painter& p, const T& t, double x, double y, double w, double h, int planet) {
    cairo_t* cr = p.cr();
    p.RoundedRect(x, y, w, h, 6);
    p.FillStroke(Painter::Hex(0xE3B04B), Painter::Hex(0x8C6320), 3);
    p.RoundedRect(x + 10, y + 10, w - 20, h - 20, 3);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Shows the sky of the planet after the one passed in; the theme lookup wraps, so 3 leads to
    // planet 0. The sky is given the whole frame's box, and the clip keeps a border of 10 pixels
    // free.
    RoomArt::DrawSky(p, planet + 1, x, y, w, h);
    // A cat silhouette on the canvas.
    double cx = x + w / 2, cy = y + h * 0.62;
    p.Ellipse(cx, cy + 14, 15, 13);
    p.Circle(cx, cy - 6, 12);
    cairo_move_to(cr, cx - 11, cy - 10), cairo_line_to(cr, cx - 9, cy - 25), cairo_line_to(cr, cx - 2, cy - 16);
    cairo_move_to(cr, cx + 11, cy - 10), cairo_line_to(cr, cx + 9, cy - 25), cairo_line_to(cr, cx + 2, cy - 16);
    p.SetColor(Painter::Hex(0x2B2233, 0.85f)), cairo_fill(cr);
    cairo_restore(cr);
    p.Stroke(Painter::Hex(0x8C6320), 2);
    (void)t;
}

// The light goes down first so that cord, shade and bulb stay crisp on top of it. Here y sets
// where the cord from the ceiling ends and the shade begins.
void Lamp(const Painter& p, const T& t, double x, double y) {
    cairo_t* cr = p.cr();
    p.Glow(x, y + 40, 110, Painter::Hex(0xFFF2C0, 0.35f));
    cairo_move_to(cr, x, 0), cairo_line_to(cr, x, y);
    p.Stroke(Painter::Darker(t.floorDark, 0.2f), 3);
    cairo_move_to(cr, x - 38, y + 40), cairo_curve_to(cr, x - 34, y - 4, x + 34, y - 4, x + 38, y + 40);
    cairo_close_path(cr);
    p.FillVertical(y, y + 40, Painter::Lighter(t.accents[3], 0.35f), t.accents[3]);
    p.Stroke(Painter::Darker(t.accents[3], 0.45f), 3);
    p.Circle(x, y + 44, 9);
    p.SetColor(Painter::Hex(0xFFF6D0)), cairo_fill(cr);
}

// Here y is the foot. The pads come after the post, so they cover its ends and the rope marks
// behind them.
void CatTree(const Painter& p, const T& t, double x, double y) {
    cairo_t* cr = p.cr();
    Color post = Painter::Hex(0xD9B98C), pad = Painter::Mix(t.rug, t.accents[1], 0.4f);
    p.RoundedRect(x - 10, y - 230, 20, 230, 6);
    p.FillStroke(post, Painter::Darker(post, 0.45f), 2.5);
    // Fourteen slanted marks, 15 pixels apart, look like rope wound around the post.
    for (int i = 0; i < 14; ++i) cairo_move_to(cr, x - 10, y - 220 + i * 15), cairo_line_to(cr, x + 10, y - 214 + i * 15);
    p.Stroke(Painter::Darker(post, 0.25f), 2);
    for (auto [px, py, w] : {std::tuple{x, y - 232.0, 96.0}, std::tuple{x, y - 120.0, 78.0}, std::tuple{x, y, 110.0}}) {
        p.RoundedRect(px - w / 2, py - 12, w, 24, 10);
        p.FillRadial(px - w / 4, py - 8, w, Painter::Lighter(pad, 0.3f), pad);
        p.Stroke(Painter::Darker(pad, 0.45f), 2.5);
    }
    // The string starts at y - 108, the underside of the middle pad (y - 120 plus half of its 24),
    // and the ball covers its lower end.
    cairo_move_to(cr, x + 30, y - 108), cairo_line_to(cr, x + 30, y - 70);
    p.Stroke(Painter::Darker(pad, 0.3f), 2);
    p.Circle(x + 30, y - 64, 8);
    p.FillStroke(t.accents[0], Painter::Darker(t.accents[0], 0.4f), 2);
}

void Column(const Painter& p, const T& t, double x, double y0, double y1) {
    cairo_t* cr = p.cr();
    Color stone = Painter::Mix(t.trim, t.titanMetal, 0.35f);
    cairo_rectangle(cr, x - 26, y0, 52, y1 - y0);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - 26, 0, x + 26, 0);
    Color d = Painter::Darker(stone, 0.25f), l = Painter::Lighter(stone, 0.4f);
    cairo_pattern_add_color_stop_rgb(g, 0, d.r, d.g, d.b);
    // The lightest stop sits left of the middle, which makes the flat rectangle look round and lit
    // from the left.
    cairo_pattern_add_color_stop_rgb(g, 0.35, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    p.Stroke(Painter::Darker(stone, 0.45f), 3);
    // The grooves stop 20 pixels from each end, so the blocks, 22 high and drawn next, cover their
    // tips.
    for (int i = -1; i <= 1; ++i) cairo_move_to(cr, x + i * 12, y0 + 20), cairo_line_to(cr, x + i * 12, y1 - 20);
    p.Stroke(Painter::Darker(stone, 0.2f).WithAlpha(0.6f), 2);
    for (double yy : {y0, y1 - 22}) {
        p.RoundedRect(x - 36, yy, 72, 22, 5);
        p.FillStroke(Painter::Lighter(t.titanMetal, 0.2f), Painter::Darker(t.titanMetal, 0.45f), 3);
    }
}

void Banner(const Painter& p, const T& t, double x, double y) {
    cairo_t* cr = p.cr();
    cairo_move_to(cr, x - 36, y), cairo_line_to(cr, x + 36, y), cairo_line_to(cr, x + 36, y + 150);
    // The notch at y + 124 between corners at y + 150 gives the cloth its swallow tail.
    cairo_line_to(cr, x, y + 124), cairo_line_to(cr, x - 36, y + 150), cairo_close_path(cr);
    p.FillVertical(y, y + 150, Painter::Lighter(t.titanCape, 0.15f), Painter::Darker(t.titanCape, 0.25f));
    p.Stroke(Painter::Darker(t.titanMetal, 0.3f), 4);
    p.Star(x, y + 58, 20, 9, 5);
    p.FillStroke(t.titanMetal, Painter::Darker(t.titanMetal, 0.45f), 2);
    // The rod comes last and hides the cloth's upper edge.
    p.RoundedRect(x - 44, y - 8, 88, 12, 6);
    p.FillStroke(t.titanMetal, Painter::Darker(t.titanMetal, 0.45f), 2);
}

void Dais(const Painter& p, const T& t, double cx, double cy) {
    // Steps go from the lowest to the highest, each covering part of the one below: radii 230,
    // 190, 150, with each top 22 pixels above the last. For cy = 640 the tops lie at 640, 618 and
    // 596.
    for (int i = 0; i < 3; ++i) {
        double rx = 230 - i * 40, ry = 70 - i * 12, y = cy - i * 22;
        // The same ellipse 14 pixels lower and darker shows below the top as the step's side.
        p.Ellipse(cx, y + 14, rx, ry);
        p.FillStroke(Painter::Darker(t.titanMetal, 0.3f), Painter::Darker(t.titanMetal, 0.55f), 3);
        p.Ellipse(cx, y, rx, ry);
        p.FillRadial(cx - rx * 0.3, y - ry * 0.5, rx, Painter::Lighter(t.titanMetal, 0.55f), t.titanMetal);
        p.Stroke(Painter::Darker(t.titanMetal, 0.5f), 3);
    }
}

void Vignette(const Painter& p) {
    cairo_t* cr = p.cr();
    // The middle stays clear out to 35% of the height; the dark grows to 28% at 72%, and the
    // gradient holds that value beyond, so the corners are covered too.
    cairo_pattern_t* g = cairo_pattern_create_radial(RoomArt::WIDTH / 2.0, RoomArt::HEIGHT * 0.48, RoomArt::HEIGHT * 0.35,
                                                     RoomArt::WIDTH / 2.0, RoomArt::HEIGHT * 0.48, RoomArt::HEIGHT * 0.72);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0.05, 0.28);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

// Fills the box with a planet's sky and horizon, all sized as fractions of w and h, so it suits a
// window as well as a small picture. It returns with an empty path, and clipping to the box is the
// caller's job.
void RoomArt::DrawSky(const Painter& p, int planet, double x, double y, double w, double h) {
    cairo_t* cr = p.cr();
    const T& t = T::For(planet);
    cairo_rectangle(cr, x, y, w, h);
    p.FillVertical(y, y + h, t.skyTop, t.skyBottom);
    cairo_new_path(cr);
    double land = y + h * 0.78;
    switch (t.sky) {
        case T::Sky::Day:
            p.Glow(x + w * 0.75, y + h * 0.22, w * 0.35, Painter::Hex(0xFFF7C2, 0.9f));
            p.Circle(x + w * 0.75, y + h * 0.22, w * 0.1);
            p.SetColor(Painter::Hex(0xFFE66D)), cairo_fill(cr);
            for (int i = 0; i < 3; ++i) {
                double cx = x + w * (0.2 + 0.3 * i), cy = y + h * (0.3 + 0.12 * (i % 2));
                // Four overlapping circles make one cloud, every second one a little higher. All
                // three clouds share one fill, so the overlaps don't show through the slight
                // transparency.
                for (int j = 0; j < 4; ++j) p.Circle(cx + (j - 1.5) * w * 0.06, cy - (j % 2) * w * 0.03, w * 0.055);
            }
            p.SetColor({1, 1, 1, 0.92f}), cairo_fill(cr);
            break;
        case T::Sky::Aurora:
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                double by = y + h * (0.2 + i * 0.12);
                cairo_move_to(cr, x, by);
                cairo_curve_to(cr, x + w * 0.3, by - h * 0.15, x + w * 0.6, by + h * 0.12, x + w, by - h * 0.05);
                Color c = i == 1 ? Painter::Hex(0x80FFDB) : Painter::Hex(0x4CC9F0);
                p.Stroke(c.WithAlpha(0.35f), h * 0.07);
            }
            [[fallthrough]];
        case T::Sky::Nebula:
            // Stars for both the aurora and the nebula. They stay in the upper 75% of the box,
            // above the horizon line at 78%.
            for (int i = 0; i < 40; ++i) {
                double sx = x + Hash01(planet, i) * w, sy = y + Hash01(i, planet + 5) * h * 0.75;
                p.Circle(sx, sy, 0.6 + Hash01(i, 3) * 1.6);
            }
            p.SetColor({1, 1, 1, 0.9f}), cairo_fill(cr);
            if (t.sky == T::Sky::Nebula) {
                p.Glow(x + w * 0.3, y + h * 0.35, w * 0.45, Painter::Hex(0xFF6B9D, 0.35f));
                p.Glow(x + w * 0.7, y + h * 0.25, w * 0.4, Painter::Hex(0x4ECDC4, 0.3f));
                p.Circle(x + w * 0.72, y + h * 0.3, w * 0.12);
                p.FillRadial(x + w * 0.68, y + h * 0.26, w * 0.14, Painter::Hex(0xFFD6A5), Painter::Hex(0xC77DFF));
                cairo_new_path(cr);
                p.Ellipse(x + w * 0.72, y + h * 0.3, w * 0.2, w * 0.04);
                p.Stroke(Painter::Hex(0xFFE66D, 0.8f), 2.5);
            } else {
                p.Circle(x + w * 0.78, y + h * 0.18, w * 0.07);
                p.SetColor(Painter::Hex(0xF4F1DE)), cairo_fill(cr);
            }
            break;
        case T::Sky::Sunset:
            p.Glow(x + w * 0.5, land, w * 0.6, Painter::Hex(0xFFE29A, 0.9f));
            // The sun is centred on the horizon line, and the land painted afterwards hides its
            // lower part.
            p.Circle(x + w * 0.5, land, w * 0.18);
            p.SetColor(Painter::Hex(0xFFF1B5)), cairo_fill(cr);
            break;
    }
    // The land on the horizon.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, land);
    // Only this sky gets the volcano, whose crater lies between 0.35 and 0.42 of the width; the
    // others share gentle hills.
    if (t.sky == T::Sky::Sunset) {
        cairo_line_to(cr, x + w * 0.2, land - h * 0.05);
        cairo_line_to(cr, x + w * 0.35, land - h * 0.22);
        cairo_line_to(cr, x + w * 0.42, land - h * 0.2);
        cairo_line_to(cr, x + w * 0.55, land - h * 0.02);
        cairo_curve_to(cr, x + w * 0.75, land - h * 0.08, x + w * 0.9, land + h * 0.02, x + w, land - h * 0.04);
    } else {
        cairo_curve_to(cr, x + w * 0.25, land - h * 0.12, x + w * 0.45, land - h * 0.1, x + w * 0.6, land - h * 0.02);
        cairo_curve_to(cr, x + w * 0.75, land - h * 0.1, x + w * 0.9, land - h * 0.08, x + w, land - h * 0.03);
    }
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    // The gradient begins at the highest peak, 0.22 * h above the horizon line, so the shading
    // spans the whole land.
    p.FillVertical(land - h * 0.22, y + h, Painter::Lighter(t.skyLand, 0.1f), Painter::Darker(t.skyLand, 0.25f));
    cairo_new_path(cr);
    // The glow's centre is the midpoint of the crater's rim: (0.35 + 0.42) / 2 = 0.385 across and
    // (0.22 + 0.2) / 2 = 0.21 up. Moving the rim means moving the glow.
    if (t.sky == T::Sky::Sunset) {
        // Lava glow at the volcano top.
        p.Glow(x + w * 0.385, land - h * 0.21, w * 0.12, Painter::Hex(0xFF4D00, 0.8f));
    }
}

engine::PicturePtr RoomArt::Paint(int planet, int room, std::string name) {
    const T& t = T::For(planet);
    Painter p(WIDTH, HEIGHT);
    // A negative room becomes 0 and larger ones wrap, so 7 is painted as room 2. The lookups by r
    // below depend on this range.
    int r = room < 0 ? 0 : room % 5;
    Color wall = t.walls[static_cast<size_t>(r)];
    Wallpaper(p, t, r, wall);
    Floor(p, t, r);
    // Room 4 has a scene of its own. It also has to stay out of the other branch, which indexes
    // the four accents by r.
    if (r == 4) {
        Column(p, t, 48, 40, FLOOR_Y - 10);
        Column(p, t, WIDTH - 48, 40, FLOOR_Y - 10);
        Curtains(p, t, 170, 90, 200, 300, t.titanCape);
        Window(p, t, planet, 170, 90, 200, 300, true);
        Banner(p, t, 118, 70);
        Banner(p, t, WIDTH - 118, 70);
        // A red carpet to the dais.
        cairo_move_to(p.cr(), 210, FLOOR_Y), cairo_line_to(p.cr(), 330, FLOOR_Y);
        // The carpet widens from 120 pixels at the wall to 300 at the bottom edge for perspective.
        // It comes before the dais, which covers its middle.
        cairo_line_to(p.cr(), 420, HEIGHT), cairo_line_to(p.cr(), 120, HEIGHT), cairo_close_path(p.cr());
        p.FillVertical(FLOOR_Y, HEIGHT, Painter::Darker(t.titanCape, 0.1f), Painter::Lighter(t.titanCape, 0.1f));
        p.Stroke(t.titanMetal, 6);
        Dais(p, t, WIDTH / 2.0, 640);
        for (double x : {60.0, WIDTH - 60.0}) {
            p.Glow(x, 560, 60, Painter::Hex(0xFFE08A, 0.6f));
            p.Star(x, 560, 16, 7, 4);
            p.SetColor(Painter::Hex(0xFFF6C0)), cairo_fill(p.cr());
        }
    } else {
        // Each room puts its window and furniture in its own places.
        double wx = r % 2 == 0 ? 60 : 300, wy = r == 2 ? 110 : 80;
        Color curtain = Painter::Mix(t.accents[static_cast<size_t>(r)], t.rug, 0.35f);
        Curtains(p, t, wx, wy, 180, 220, curtain);
        Window(p, t, planet, wx, wy, 180, 220, r == 3);
        // Furniture takes the side opposite the window: a window at 60 puts it at 310, one at 300
        // puts it at 40. The curtain rod of the left window ends at 290, so the two keep apart.
        double sx = r % 2 == 0 ? 310 : 40;
        switch (r) {
            case 0:
                Shelf(p, t, sx, 200, 190, planet + r);
                Frame(p, t, sx + 40, 40, 110, 110, planet);
                Plant(p, t, 470, FLOOR_Y + 40, 1.2);
                break;
            case 1:
                Frame(p, t, sx + 20, 60, 90, 120, planet + 2);
                Lamp(p, t, sx + 170, 40);
                CatTree(p, t, 70, FLOOR_Y + 70);
                break;
            case 2:
                Shelf(p, t, sx, 150, 200, planet + r);
                // The next seed gives the second shelf a different mix of books and yarn.
                Shelf(p, t, sx, 290, 200, planet + r + 1);
                Plant(p, t, 60, FLOOR_Y + 30, 1.0);
                break;
            default:
                Frame(p, t, sx + 30, 70, 150, 110, planet + 3);
                Plant(p, t, sx + 60, FLOOR_Y + 30, 0.9);
                Lamp(p, t, 270, 0);
                break;
        }
        // Each room gets its own rug colour; the library's is square.
        T rugTheme = t;
        // Works on a copy because the theme is shared by everything that paints this planet. Room
        // 0 keeps the theme's own rug colour; the others take 45% of their accent.
        rugTheme.rug = Painter::Mix(t.rug, t.accents[static_cast<size_t>(r)], r == 0 ? 0.f : 0.45f);
        Rug(p, rugTheme, WIDTH / 2.0, 740, 220, r == 2 ? 95 : 105, r == 2);
    }
    // Has to come last, since it darkens everything painted so far, rug and furniture included.
    Vignette(p);
    return p.ToPicture(std::move(name));
}

}  // namespace game
