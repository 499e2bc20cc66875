#include "game/art/ItemArt.h"

#include <cmath>

#include "game/art/CatArt.h"
#include "game/art/CatLook.h"
#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;
using G = ItemArt::Glyph;

constexpr Color kInk = Painter::Hex(0x3A2A3F);
constexpr Color kGold = Painter::Hex(0xFFCB2E);
constexpr Color kGoldDark = Painter::Hex(0xB9770E);
constexpr Color kWhite = Painter::Hex(0xFFFFFF);
// The width does not follow a helper's radius, so a small shape gets the same outline as a large
// one and looks heavier. It does follow the picture size: a 112-pixel icon scales by 1.12, giving
// 4.48 pixels.
constexpr double kLine = 4;  // outline in the 100-unit design square

// White stands for "no tint given". Alpha is not looked at, so a half-transparent white counts as
// white too, and the 0.99 threshold leaves room for rounding in the float channels.
bool IsWhite(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }
// A caller cannot ask for a white glyph through the tint, because white selects the fallback. Any
// other tint is passed on unchanged, with its alpha.
Color TintOr(Color tint, uint32_t fallback) { return IsWhite(tint) ? Painter::Hex(fallback) : tint; }

// A four-pointed sparkle: the inner radius is a quarter of the outer one, which makes the points
// thin. cairo_fill clears the path, so the caller can begin its next shape at once.
void Shine(const Painter& p, double x, double y, double r) {
    p.Star(x, y, r, r * 0.25, 4);
    p.SetColor(kWhite), cairo_fill(p.cr());
}

// The darker disc is set 0.12 r lower and painted first, so only a crescent of it shows under the
// face and reads as the coin's thickness. With r = 40 that is 4.8 units.
void Coin(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    p.Circle(cx, cy + r * 0.12, r);
    p.FillStroke(kGoldDark, Painter::Darker(kGoldDark, 0.4f), kLine);
    p.Circle(cx, cy, r);
    p.FillRadial(cx - r * 0.35, cy - r * 0.4, r * 1.3, Painter::Hex(0xFFF3A6), kGold);
    p.Stroke(Painter::Darker(kGoldDark, 0.3f), kLine);
    p.Circle(cx, cy, r * 0.72);
    p.Stroke(kGoldDark.WithAlpha(0.7f), kLine * 0.7);
    // A paw print embossed on the face.
    p.Ellipse(cx, cy + r * 0.15, r * 0.24, r * 0.2);
    // The three toes lie at -0.22 r, 0 and +0.22 r, with the middle one 0.08 r higher. They join
    // the pad in one path, so the single fill below paints the whole paw in one even translucent
    // tone.
    for (int i = 0; i < 3; ++i) p.Circle(cx + (i - 1) * r * 0.22, cy - r * 0.2 - (i == 1 ? r * 0.08 : 0), r * 0.1);
    p.SetColor(kGoldDark.WithAlpha(0.85f)), cairo_fill(cr);
    Shine(p, cx - r * 0.45, cy - r * 0.45, r * 0.28);
}

// The outline has five corners: a flat top 1.1 r wide, the widest points at mid, and the tip at
// bot. With cy = 52 and r = 42 those heights are 20.5, 41.5 and 94, so the shape reaches further
// below its centre than above it.
void Gem(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    double top = cy - r * 0.75, mid = cy - r * 0.25, bot = cy + r;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.55, top), cairo_line_to(cr, cx + r * 0.55, top), cairo_line_to(cr, cx + r, mid);
    cairo_line_to(cr, cx, bot), cairo_line_to(cr, cx - r, mid), cairo_close_path(cr);
    p.FillRadial(cx - r * 0.3, top, r * 2, Painter::Lighter(c, 0.55f), Painter::Darker(c, 0.15f));
    p.Stroke(Painter::Darker(c, 0.55f), kLine);
    // The facet edges reuse the outline's corners and meet at the same inner points, 0.3 r either
    // side of the centre on the mid line. Changing one of these fractions means changing it in
    // every facet line and in the highlight triangle.
    cairo_move_to(cr, cx - r, mid), cairo_line_to(cr, cx + r, mid);
    cairo_move_to(cr, cx - r * 0.55, top), cairo_line_to(cr, cx - r * 0.3, mid), cairo_line_to(cr, cx, bot);
    cairo_move_to(cr, cx + r * 0.55, top), cairo_line_to(cr, cx + r * 0.3, mid), cairo_line_to(cr, cx, bot);
    cairo_move_to(cr, cx - r * 0.3, mid), cairo_line_to(cr, cx, top), cairo_line_to(cr, cx + r * 0.3, mid);
    p.Stroke(Painter::Darker(c, 0.3f).WithAlpha(0.6f), kLine * 0.5);
    // The upper left facet is whitened after the edges are stroked, so the half-transparent white
    // also softens the lines around it.
    cairo_move_to(cr, cx - r * 0.55, top), cairo_line_to(cr, cx - r * 0.3, mid), cairo_line_to(cr, cx - r, mid), cairo_close_path(cr);
    p.SetColor({1, 1, 1, 0.45f}), cairo_fill(cr);
    Shine(p, cx + r * 0.35, cy - r * 0.5, r * 0.25);
}

void BoxShape(const Painter& p, double x, double y, double w, double h, Color body, Color ribbon, bool star) {
    cairo_t* cr = p.cr();
    double lid = h * 0.28;
    Color line = Painter::Darker(body, 0.55f);
    // Body and lid.
    p.RoundedRect(x + w * 0.06, y + lid, w * 0.88, h - lid, w * 0.06);
    p.FillVertical(y + lid, y + h, Painter::Lighter(body, 0.05f), Painter::Darker(body, 0.18f));
    p.Stroke(line, kLine);
    // The lid spans the full width while the body is inset by 6% on each side. It starts 0.35 of a
    // lid height down and is painted second, so it covers the top edge of the body. For h = 66 the
    // body starts 18.48 below y and the lid ends at 24.95, an overlap of about 6.5.
    p.RoundedRect(x, y + lid * 0.35, w, lid, w * 0.06);
    p.FillVertical(y, y + lid * 1.4, Painter::Lighter(body, 0.3f), body);
    p.Stroke(line, kLine);
    // Ribbon.
    double rw = w * 0.16;
    cairo_rectangle(cr, x + w / 2 - rw / 2, y + lid * 0.35, rw, h - lid * 0.35);
    p.FillVertical(y, y + h, Painter::Lighter(ribbon, 0.2f), Painter::Darker(ribbon, 0.1f));
    // The ribbon's rectangle is dropped here so that only its two long sides get an outline.
    // Stroking the rectangle itself would also draw a line across the top of the lid and the
    // bottom of the box.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w / 2 - rw / 2, y + lid * 0.35), cairo_line_to(cr, x + w / 2 - rw / 2, y + h - kLine / 2);
    cairo_move_to(cr, x + w / 2 + rw / 2, y + lid * 0.35), cairo_line_to(cr, x + w / 2 + rw / 2, y + h - kLine / 2);
    p.Stroke(Painter::Darker(ribbon, 0.5f), kLine * 0.6);
    // Bow.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + w / 2, y + lid * 0.3);
        cairo_curve_to(cr, x + w / 2 + side * w * 0.1, y - h * 0.14, x + w / 2 + side * w * 0.34, y - h * 0.08,
                       x + w / 2 + side * w * 0.26, y + lid * 0.25);
        cairo_curve_to(cr, x + w / 2 + side * w * 0.22, y + lid * 0.5, x + w / 2 + side * w * 0.1, y + lid * 0.45, x + w / 2,
                       y + lid * 0.3);
        p.FillRadial(x + w / 2 + side * w * 0.15, y - h * 0.04, w * 0.25, Painter::Lighter(ribbon, 0.35f), ribbon);
        p.Stroke(Painter::Darker(ribbon, 0.5f), kLine * 0.8);
    }
    p.Circle(x + w / 2, y + lid * 0.3, w * 0.07);
    p.FillStroke(Painter::Darker(ribbon, 0.05f), Painter::Darker(ribbon, 0.5f), kLine * 0.7);
    if (star) {
        // The stars sit at 27% and 73% of the width, clear of the ribbon, which takes the band
        // from 42% to 58%. Their height is measured within the part of the body below the lid.
        p.Star(x + w * 0.27, y + lid + (h - lid) * 0.48, w * 0.13, w * 0.06, 5);
        p.FillStroke(kGold, kGoldDark, kLine * 0.5);
        p.Star(x + w * 0.73, y + lid + (h - lid) * 0.48, w * 0.13, w * 0.06, 5);
        p.FillStroke(kGold, kGoldDark, kLine * 0.5);
    } else {
        // A paw stamp on the cardboard.
        double px = x + w * 0.27, py = y + lid + (h - lid) * 0.5;
        p.Ellipse(px, py + w * 0.03, w * 0.07, w * 0.055);
        for (int i = 0; i < 3; ++i) p.Circle(px + (i - 1) * w * 0.06, py - w * 0.05 - (i == 1 ? w * 0.02 : 0), w * 0.025);
        p.SetColor(line.WithAlpha(0.45f)), cairo_fill(cr);
    }
    Shine(p, x + w * 0.82, y + lid * 0.2, w * 0.09);
    // The light streak begins at the lower edge of the lid (0.35 + 1 lid heights) and stops at 85%
    // of the height, so it stays on the body.
    cairo_move_to(cr, x + w * 0.12, y + lid * 1.35), cairo_line_to(cr, x + w * 0.12, y + h * 0.85);
    p.Stroke({1, 1, 1, 0.35f}, kLine);
}

void Clock(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    p.Circle(cx, cy, r);
    p.FillStroke(Painter::Lighter(c, 0.1f), Painter::Darker(c, 0.5f), kLine);
    p.Circle(cx, cy, r * 0.8);
    p.FillRadial(cx - r * 0.2, cy - r * 0.3, r, kWhite, Painter::Hex(0xE8EEF5));
    p.Stroke(Painter::Darker(c, 0.3f), kLine * 0.5);
    // Stepping by three leaves only i = 0, 3, 6 and 9, which are the angles 0, 90, 180 and 270
    // degrees. Lowering the step to 1 would give all twelve hour marks.
    for (int i = 0; i < 12; i += 3) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72);
    }
    p.Stroke(kInk, kLine * 0.6);
    // The y axis points down, so subtracting moves the long hand up to twelve. The other hand is
    // about 0.39 r long and points a little below three.
    cairo_move_to(cr, cx, cy), cairo_line_to(cr, cx, cy - r * 0.5);
    cairo_move_to(cr, cx, cy), cairo_line_to(cr, cx + r * 0.38, cy + r * 0.1);
    p.Stroke(kInk, kLine * 0.9);
}

// The animal faces right. Legs and ear are painted before the body, so the body ellipse covers
// their joints; the snout comes after it and overlaps its right edge.
void Pig(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    Color pink = Painter::Hex(0xFF9EC4), line = Painter::Hex(0xA8416F);
    for (double dx : {-0.45, 0.35}) {
        p.RoundedRect(cx + dx * r, cy + r * 0.45, r * 0.22, r * 0.4, r * 0.08);
        p.FillStroke(Painter::Darker(pink, 0.1f), line, kLine * 0.8);
    }
    cairo_new_path(cr);
    // The ear is left as an open path: filling closes it, but the stroke leaves out the base,
    // which the body covers anyway.
    cairo_move_to(cr, cx - r * 0.4, cy - r * 0.55), cairo_line_to(cr, cx - r * 0.25, cy - r * 0.95), cairo_line_to(cr, cx - r * 0.05, cy - r * 0.6);
    p.FillStroke(pink, line, kLine * 0.8);
    p.Ellipse(cx, cy, r, r * 0.72);
    p.FillRadial(cx - r * 0.3, cy - r * 0.35, r * 1.2, Painter::Lighter(pink, 0.4f), pink);
    p.Stroke(line, kLine);
    p.Ellipse(cx + r * 0.82, cy + r * 0.05, r * 0.22, r * 0.26);
    p.FillStroke(Painter::Darker(pink, 0.08f), line, kLine * 0.8);
    for (double dy : {-0.08, 0.16}) p.Circle(cx + r * 0.84, cy + dy * r, r * 0.05), p.SetColor(line), cairo_fill(cr);
    p.Circle(cx + r * 0.45, cy - r * 0.22, r * 0.08);
    p.SetColor(kInk), cairo_fill(cr);
    // This bar is the coin slot. It lies across the top of the body, whose highest point is 0.72 r
    // above the centre.
    p.RoundedRect(cx - r * 0.25, cy - r * 0.74, r * 0.4, r * 0.1, r * 0.05);
    p.SetColor(line), cairo_fill(cr);
    cairo_move_to(cr, cx - r, cy), cairo_curve_to(cr, cx - r * 1.2, cy - r * 0.2, cx - r * 1.15, cy + r * 0.15, cx - r * 1.0, cy - r * 0.1);
    p.Stroke(line, kLine * 0.8);
}

void Trophy(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    // Each handle is a full circle stroked twice, 8.8 wide in dark and then 4 wide in gold, which
    // leaves a dark rim of 2.4 on both sides. The cup is painted later and hides the inner parts
    // of the circles.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * r * 0.62, cy - r * 0.45, r * 0.28, 0, 2 * M_PI);
        p.Stroke(kGoldDark, kLine * 2.2);
        cairo_arc(cr, cx + side * r * 0.62, cy - r * 0.45, r * 0.28, 0, 2 * M_PI);
        p.Stroke(kGold, kLine);
    }
    cairo_new_path(cr);
    // The cup narrows from 0.65 r to 0.12 r on each side of the centre. The stem below has that
    // same half width and starts slightly above the cup's foot, so no gap opens between them, and
    // the plinth starts where the stem ends.
    cairo_move_to(cr, cx - r * 0.65, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.65, cy - r * 0.85);
    cairo_curve_to(cr, cx + r * 0.65, cy, cx + r * 0.3, cy + r * 0.2, cx + r * 0.12, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.12, cy + r * 0.3);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.2, cx - r * 0.65, cy, cx - r * 0.65, cy - r * 0.85);
    cairo_close_path(cr);
    p.FillRadial(cx - r * 0.3, cy - r * 0.6, r * 1.3, Painter::Hex(0xFFF3A6), kGold);
    p.Stroke(kGoldDark, kLine);
    p.RoundedRect(cx - r * 0.12, cy + r * 0.28, r * 0.24, r * 0.3, 2);
    p.FillStroke(kGold, kGoldDark, kLine * 0.8);
    p.RoundedRect(cx - r * 0.5, cy + r * 0.58, r, r * 0.3, r * 0.08);
    p.FillStroke(Painter::Hex(0x8E5A2B), Painter::Hex(0x4E2E12), kLine);
    p.Star(cx, cy - r * 0.4, r * 0.26, r * 0.11, 5);
    p.SetColor(kWhite), cairo_fill(cr);
}

void Gear(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    int teeth = 8;
    // Each tooth uses four of the 32 points, 11.25 degrees apart: two on the outer radius, then
    // two at 0.78 of it. With r = 40 the radii run 40, 40, 31.2, 31.2 and repeat. The first point
    // has to be a move, the others are lines.
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * M_PI * 2 / (teeth * 4);
        double rr = (i % 4 < 2) ? r : r * 0.78;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    p.FillRadial(cx - r * 0.3, cy - r * 0.3, r * 1.3, Painter::Lighter(c, 0.5f), c);
    p.Stroke(Painter::Darker(c, 0.55f), kLine);
    // The hub is painted in a darker shade and is not cut out, so the background does not show
    // through the middle.
    p.Circle(cx, cy, r * 0.32);
    p.FillStroke(Painter::Darker(c, 0.35f), Painter::Darker(c, 0.55f), kLine);
}

void Book(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    // Each pass draws a cover half, the page on top of it and the text lines, mirrored by side.
    // The right cover is slightly darker, which separates the halves at the fold. The page stops
    // at 0.82 r and the cover at 0.95 r, so a border of cover remains visible.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - r * 0.55);
        cairo_curve_to(cr, cx + side * r * 0.4, cy - r * 0.75, cx + side * r * 0.8, cy - r * 0.7, cx + side * r * 0.95, cy - r * 0.6);
        cairo_line_to(cr, cx + side * r * 0.95, cy + r * 0.6);
        cairo_curve_to(cr, cx + side * r * 0.8, cy + r * 0.5, cx + side * r * 0.4, cy + r * 0.5, cx, cy + r * 0.7);
        cairo_close_path(cr);
        p.FillStroke(side < 0 ? c : Painter::Darker(c, 0.1f), Painter::Darker(c, 0.55f), kLine);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * r * 0.08, cy - r * 0.45);
        cairo_curve_to(cr, cx + side * r * 0.4, cy - r * 0.6, cx + side * r * 0.7, cy - r * 0.55, cx + side * r * 0.82, cy - r * 0.5);
        cairo_line_to(cr, cx + side * r * 0.82, cy + r * 0.5);
        cairo_curve_to(cr, cx + side * r * 0.6, cy + r * 0.4, cx + side * r * 0.3, cy + r * 0.42, cx + side * r * 0.08, cy + r * 0.55);
        cairo_close_path(cr);
        p.FillStroke(Painter::Hex(0xFFF8E7), Painter::Darker(c, 0.4f), kLine * 0.5);
        for (int i = 0; i < 3; ++i) {
            // The rows are 0.22 r apart and rise by 0.05 r towards the outer edge, following the
            // curve of the page. All three are collected in one path and stroked together.
            cairo_move_to(cr, cx + side * r * 0.22, cy - r * 0.25 + i * r * 0.22);
            cairo_line_to(cr, cx + side * r * 0.68, cy - r * 0.3 + i * r * 0.22);
        }
        p.Stroke(Painter::Hex(0xC9B99A), kLine * 0.5);
    }
}

void Magnet(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    Color red = Painter::Hex(0xF2545B);
    cairo_new_path(cr);
    // Going from pi down to 0 passes through pi / 2, which is the bottom because y points down, so
    // the result is a U open at the top. A plain cairo_arc with the same angles would take the
    // upper half.
    cairo_arc_negative(cr, cx, cy, r * 0.7, M_PI, 0);
    // The body is a thick stroke and not a filled shape, so its outline comes from a wider stroke
    // beneath. For r = 42 the widths are 29 and 21, leaving a border of 4 on each side.
    p.Stroke(Painter::Darker(red, 0.5f), r * 0.5 + kLine * 2);
    cairo_arc_negative(cr, cx, cy, r * 0.7, M_PI, 0);
    p.Stroke(red, r * 0.5);
    cairo_arc_negative(cr, cx, cy, r * 0.78, M_PI * 0.85, M_PI * 0.55);
    p.Stroke({1, 1, 1, 0.5f}, r * 0.1);
    for (double side : {-1.0, 1.0}) {
        p.RoundedRect(cx + side * r * 0.7 - r * 0.26, cy - r * 0.72, r * 0.52, r * 0.3, 3);
        p.FillStroke(Painter::Hex(0xDDE3EA), Painter::Hex(0x5D6673), kLine);
    }
    Shine(p, cx + r * 0.75, cy + r * 0.4, r * 0.2);
}

void Arrow(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.8, cy - r * 0.1), cairo_line_to(cr, cx + r * 0.35, cy - r * 0.1);
    cairo_line_to(cr, cx + r * 0.35, cy + r * 0.9), cairo_line_to(cr, cx - r * 0.35, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.35, cy - r * 0.1), cairo_line_to(cr, cx - r * 0.8, cy - r * 0.1);
    cairo_close_path(cr);
    p.FillVertical(cy - r, cy + r, Painter::Lighter(c, 0.4f), Painter::Darker(c, 0.1f));
    p.Stroke(Painter::Darker(c, 0.55f), kLine);
}

// The ring is painted in two stages to pass around the globe: a whole dark ring first, then the
// disc over it, then only the ring's lower half again in front. It reaches 1.45 r sideways, so r
// must be much smaller than for other glyphs; r = 28 gives 40.6 plus half the stroke, which still
// fits in the 100 units.
void Planet(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    p.Ellipse(cx, cy, r * 1.45, r * 0.38);
    p.Stroke(Painter::Darker(kGold, 0.3f), kLine * 2.2);
    p.Circle(cx, cy, r);
    p.FillRadial(cx - r * 0.4, cy - r * 0.4, r * 1.5, Painter::Lighter(c, 0.5f), Painter::Darker(c, 0.3f));
    p.Stroke(Painter::Darker(c, 0.55f), kLine);
    // A cairo clip can only be narrowed, never widened, so it has to be undone with save and
    // restore. Without the restore the ring could not be painted outside the disc.
    cairo_save(cr);
    p.Circle(cx, cy, r);
    cairo_clip(cr);
    p.Ellipse(cx - r * 0.3, cy + r * 0.2, r * 0.35, r * 0.2);
    p.Ellipse(cx + r * 0.4, cy - r * 0.35, r * 0.25, r * 0.15);
    p.SetColor(Painter::Darker(c, 0.2f).WithAlpha(0.7f)), cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Front half of the ring.
    cairo_save(cr);
    // The clip begins at the centre line and is wider than the ring, so it cuts away just the back
    // half. The ring can then be stroked as a whole ellipse with the same radii as before, which
    // makes both halves meet.
    cairo_rectangle(cr, cx - r * 2, cy, r * 4, r * 2);
    cairo_clip(cr);
    p.Ellipse(cx, cy, r * 1.45, r * 0.38);
    p.Stroke(Painter::Darker(kGoldDark, 0.2f), kLine * 2.2);
    p.Ellipse(cx, cy, r * 1.45, r * 0.38);
    p.Stroke(kGold, kLine * 1.2);
    cairo_restore(cr);
}

void Tag(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    Color c = Painter::Hex(0x4CC38A);
    cairo_save(cr);
    // The origin moves to the centre before turning, so the label rotates about its own middle and
    // the points below can be given relative to it. The negative angle turns it counter-clockwise
    // on screen by about 34 degrees and lifts the pointed end to the upper right.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, -r, -r * 0.45), cairo_line_to(cr, r * 0.5, -r * 0.45), cairo_line_to(cr, r, 0);
    cairo_line_to(cr, r * 0.5, r * 0.45), cairo_line_to(cr, -r, r * 0.45), cairo_close_path(cr);
    p.FillVertical(-r * 0.45, r * 0.45, Painter::Lighter(c, 0.35f), c);
    p.Stroke(Painter::Darker(c, 0.55f), kLine);
    p.Circle(r * 0.55, 0, r * 0.1);
    p.FillStroke(kWhite, Painter::Darker(c, 0.55f), kLine * 0.6);
    // A percent sign drawn as shapes.
    p.Circle(-r * 0.55, -r * 0.14, r * 0.1);
    p.Circle(-r * 0.12, r * 0.16, r * 0.1);
    p.Stroke(kWhite, kLine * 0.9);
    // The slash runs from upper right to lower left between the two rings. It is stroked apart
    // from them because it uses the full line width.
    cairo_move_to(cr, -r * 0.2, -r * 0.25), cairo_line_to(cr, -r * 0.48, r * 0.27);
    p.Stroke(kWhite, kLine);
    cairo_restore(cr);
}

void Hourglass(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    Color wood = Painter::Hex(0x9C6B3C), sand = Painter::Hex(0xF7C35F);
    cairo_new_path(cr);
    // The outline goes down the right side and back up the left. Each side is two curves that meet
    // at the neck, where the glass is only 0.1 r wide on either side of the centre.
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.75), cairo_line_to(cr, cx + r * 0.55, cy - r * 0.75);
    cairo_curve_to(cr, cx + r * 0.55, cy - r * 0.2, cx + r * 0.1, cy - r * 0.1, cx + r * 0.1, cy);
    cairo_curve_to(cr, cx + r * 0.1, cy + r * 0.1, cx + r * 0.55, cy + r * 0.2, cx + r * 0.55, cy + r * 0.75);
    cairo_line_to(cr, cx - r * 0.55, cy + r * 0.75);
    cairo_curve_to(cr, cx - r * 0.55, cy + r * 0.2, cx - r * 0.1, cy + r * 0.1, cx - r * 0.1, cy);
    cairo_curve_to(cr, cx - r * 0.1, cy - r * 0.1, cx - r * 0.55, cy - r * 0.2, cx - r * 0.55, cy - r * 0.75);
    cairo_close_path(cr);
    p.Fill(Painter::Hex(0xDFF3FF, 0.9f));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_rectangle(cr, cx - r, cy + r * 0.35, r * 2, r);
    cairo_rectangle(cr, cx - r, cy - r * 0.45, r * 2, r * 0.4);
    p.SetColor(sand), cairo_fill(cr);
    cairo_restore(cr);
    p.Stroke(Painter::Hex(0x5E7A8C), kLine);
    // The wooden plates are 0.16 r high and painted last. The upper one runs from 0.88 r to 0.72 r
    // above the centre and so covers the glass rim at 0.75 r.
    for (double y : {cy - r * 0.88, cy + r * 0.75}) {
        p.RoundedRect(cx - r * 0.72, y, r * 1.44, r * 0.16, 3);
        p.FillStroke(wood, Painter::Darker(wood, 0.5f), kLine);
    }
}

void Rocket(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The rocket is described standing upright around the origin, and this turn leans its nose to
    // the right by about 34 degrees.
    cairo_rotate(cr, 0.6);
    cairo_new_path(cr);
    // Flame and fins come before the hull, which then covers the sides where they attach. The
    // flame starts at 0.6 r, exactly the level of the hull's tail.
    cairo_move_to(cr, -r * 0.25, r * 0.6), cairo_line_to(cr, 0, r * 1.05), cairo_line_to(cr, r * 0.25, r * 0.6);
    p.FillStroke(Painter::Hex(0xFFB03B), Painter::Hex(0xD9480F), kLine * 0.8);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * r * 0.3, r * 0.1), cairo_line_to(cr, side * r * 0.62, r * 0.62), cairo_line_to(cr, side * r * 0.3, r * 0.55);
        p.FillStroke(Painter::Hex(0xF2545B), Painter::Hex(0x8C1C22), kLine * 0.8);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -r);
    cairo_curve_to(cr, r * 0.5, -r * 0.6, r * 0.4, r * 0.3, r * 0.3, r * 0.6);
    cairo_line_to(cr, -r * 0.3, r * 0.6);
    cairo_curve_to(cr, -r * 0.4, r * 0.3, -r * 0.5, -r * 0.6, 0, -r);
    cairo_close_path(cr);
    p.FillRadial(-r * 0.15, -r * 0.4, r * 1.2, kWhite, Painter::Hex(0xC7D3E0));
    p.Stroke(Painter::Hex(0x4B5563), kLine);
    p.Circle(0, -r * 0.2, r * 0.18);
    p.FillStroke(Painter::Hex(0x5BC0EB), Painter::Hex(0x1E5F8C), kLine * 0.8);
    cairo_restore(cr);
}

void Scroll(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    Color paper = Painter::Hex(0xFCEBC2), line = Painter::Hex(0x9C6B3C);
    p.RoundedRect(cx - r * 0.7, cy - r * 0.75, r * 1.4, r * 1.5, r * 0.1);
    p.FillStroke(paper, line, kLine);
    // The rolls are 0.2 r high and wider than the sheet. They cover the sheet's ends at 0.75 r
    // above and below the centre, so they must be painted after it.
    for (double y : {cy - r * 0.8, cy + r * 0.7}) {
        p.RoundedRect(cx - r * 0.85, y, r * 1.7, r * 0.2, r * 0.1);
        p.FillStroke(Painter::Darker(paper, 0.1f), line, kLine);
    }
    // The text lines and the check marks below use the same row step of 0.33 r. Both loops must
    // change together or the marks drift away from their lines.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - r * 0.2, cy - r * 0.35 + i * r * 0.33), cairo_line_to(cr, cx + r * 0.45, cy - r * 0.35 + i * r * 0.33);
    }
    p.Stroke(Painter::Hex(0xC9A66B), kLine * 0.8);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - r * 0.5, cy - r * 0.37 + i * r * 0.33), cairo_line_to(cr, cx - r * 0.42, cy - r * 0.28 + i * r * 0.33);
        cairo_line_to(cr, cx - r * 0.3, cy - r * 0.46 + i * r * 0.33);
    }
    p.Stroke(Painter::Hex(0x2FA84F), kLine * 0.8);
}

void Paw(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    p.Ellipse(cx, cy + r * 0.3, r * 0.48, r * 0.4);
    // The toe angles are about 207, 249, 291 and 333 degrees, symmetric about straight up because
    // y points down. Pad and toes form one path, so one gradient runs over the whole paw while
    // each part still gets its own outline.
    for (int i = 0; i < 4; ++i) {
        double a = M_PI * (1.15 + i * 0.233);
        p.Ellipse(cx + std::cos(a) * r * 0.72, cy + r * 0.05 + std::sin(a) * r * 0.72, r * 0.2, r * 0.25);
    }
    p.FillRadial(cx - r * 0.2, cy - r * 0.3, r * 1.4, Painter::Lighter(c, 0.4f), c);
    p.Stroke(Painter::Darker(c, 0.55f), kLine);
    (void)cr;
}

void Crown(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.85, cy + r * 0.5);
    cairo_line_to(cr, cx - r * 0.95, cy - r * 0.55), cairo_line_to(cr, cx - r * 0.45, cy - r * 0.05);
    cairo_line_to(cr, cx, cy - r * 0.75), cairo_line_to(cr, cx + r * 0.45, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.95, cy - r * 0.55), cairo_line_to(cr, cx + r * 0.85, cy + r * 0.5);
    cairo_close_path(cr);
    p.FillVertical(cy - r * 0.75, cy + r * 0.5, Painter::Hex(0xFFF3A6), kGold);
    p.Stroke(kGoldDark, kLine);
    p.RoundedRect(cx - r * 0.9, cy + r * 0.35, r * 1.8, r * 0.3, r * 0.1);
    p.FillStroke(Painter::Hex(0xFFD95A), kGoldDark, kLine);
    // The pearls sit on the three points of the outline, so these offsets repeat its fractions:
    // 0.75 r up in the middle, 0.55 r up at the sides. Comparing with 0 is exact here because dx
    // comes straight from the literals.
    for (double dx : {-0.95, 0.0, 0.95}) {
        p.Circle(cx + dx * r, cy - r * (dx == 0 ? 0.75 : 0.55), r * 0.1);
        p.FillStroke(kWhite, kGoldDark, kLine * 0.5);
    }
    // The stone has a radius of 0.2 r and its tip ends 0.32 r below the centre, just above the
    // band that starts at 0.35 r.
    Gem(p, cx, cy + r * 0.12, r * 0.2, Painter::Hex(0xE8374F));
}

void Door(const Painter& p, double cx, double cy, double r) {
    Color wood = Painter::Hex(0xB5773E);
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.55, cy + r * 0.9), cairo_line_to(cr, cx - r * 0.55, cy - r * 0.4);
    // From pi to 2 pi the arc goes over the top. It starts exactly where the left side ends, so
    // cairo's automatic connecting line has no length.
    cairo_arc(cr, cx, cy - r * 0.4, r * 0.55, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.9), cairo_close_path(cr);
    p.FillVertical(cy - r, cy + r, Painter::Lighter(wood, 0.25f), wood);
    p.Stroke(Painter::Darker(wood, 0.55f), kLine);
    // The plank lines start 0.7 r above the centre. At 0.22 r from the middle the arch is about
    // 0.9 r high, so they stay inside the door.
    for (double dx : {-0.22, 0.22}) {
        cairo_move_to(cr, cx + dx * r, cy - r * 0.7), cairo_line_to(cr, cx + dx * r, cy + r * 0.85);
    }
    p.Stroke(Painter::Darker(wood, 0.3f), kLine * 0.6);
    p.Circle(cx + r * 0.35, cy + r * 0.15, r * 0.08);
    p.FillStroke(kGold, kGoldDark, kLine * 0.5);
    p.Star(cx, cy - r * 0.55, r * 0.18, r * 0.08, 5);
    p.FillStroke(kGold, kGoldDark, kLine * 0.5);
}

// All three letters are stroked wide and dark before any is stroked in colour, so the outline of
// one cannot cover the face of another. Widths of 12.8 and 6.4 leave a rim of 3.2. Both loops must
// build the same paths.
void Zzz(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    double sizes[] = {0.55, 0.4, 0.28};
    double xs[] = {-0.35, 0.2, 0.6}, ys[] = {0.35, -0.2, -0.65};
    for (int i = 0; i < 3; ++i) {
        double s = sizes[i] * r, x = cx + xs[i] * r, y = cy + ys[i] * r;
        cairo_move_to(cr, x - s / 2, y - s / 2), cairo_line_to(cr, x + s / 2, y - s / 2);
        cairo_line_to(cr, x - s / 2, y + s / 2), cairo_line_to(cr, x + s / 2, y + s / 2);
    }
    p.Stroke(Painter::Darker(c, 0.5f), kLine * 3.2);
    for (int i = 0; i < 3; ++i) {
        double s = sizes[i] * r, x = cx + xs[i] * r, y = cy + ys[i] * r;
        cairo_move_to(cr, x - s / 2, y - s / 2), cairo_line_to(cr, x + s / 2, y - s / 2);
        cairo_line_to(cr, x - s / 2, y + s / 2), cairo_line_to(cr, x + s / 2, y + s / 2);
    }
    p.Stroke(c, kLine * 1.6);
}

// A bulging sack of gold, tied at the neck, coins spilling over the top.
void Sack(const Painter& p) {
    cairo_t* cr = p.cr();
    const Color cloth = Painter::Hex(0xC98B4E);
    for (double x : {36.0, 64.0, 50.0}) Coin(p, x, 22 + (x == 50 ? -6 : 0), 13);
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 34);
    cairo_curve_to(cr, 8, 50, 8, 92, 50, 92);
    cairo_curve_to(cr, 92, 92, 92, 50, 64, 34);
    cairo_close_path(cr);
    p.FillRadial(38, 52, 50, Painter::Lighter(cloth, 0.35f), Painter::Darker(cloth, 0.15f));
    p.Stroke(Painter::Darker(cloth, 0.6f), kLine);
    p.RoundedRect(32, 30, 36, 8, 4);
    p.FillStroke(Painter::Hex(0xE63946), Painter::Hex(0x8E1233), kLine * 0.7);
    Coin(p, 50, 64, 15);
}

// Idling: the sleepy kind napping in its nightcap, with the Zzz rising from it.
void Nap(const Painter& p, Color c) {
    CatLook cat = CatLook::For(0, 4);
    cat.fx = CatLook::FxNone;
    CatArt::Draw(p, cat, true, -8, 10, 92);
    Zzz(p, 80, 22, 26, c);
}

void Swap(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    // The first pass paints arcs and heads wide and dark, the second narrower in the tint, leaving
    // a 3.2 rim along the arcs. Finishing the dark pass first keeps the outline of a head from
    // crossing its own arc.
    for (int pass = 0; pass < 2; ++pass) {
        Color col = pass == 0 ? Painter::Darker(c, 0.55f) : c;
        double w = pass == 0 ? kLine * 3.6 : kLine * 2;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.62, M_PI * 1.1, M_PI * 1.85);
        p.Stroke(col, w);
        // This arc starts without cairo_new_path and so depends on the stroke before it leaving no
        // current point. Otherwise cairo would join the two arcs with a straight line.
        cairo_arc(cr, cx, cy, r * 0.62, M_PI * 0.1, M_PI * 0.85);
        p.Stroke(col, w);
        for (double a : {M_PI * 1.85, M_PI * 0.85}) {
            double x = cx + std::cos(a) * r * 0.62, y = cy + std::sin(a) * r * 0.62;
            // Angles grow clockwise on screen, so a quarter turn more than a is the direction in
            // which the arc is travelling at its end. The head's tip goes 0.3 r that way, and its
            // base lies across the arc, 0.22 r to either side.
            double t = a + M_PI / 2;
            cairo_move_to(cr, x + std::cos(t) * r * 0.3, y + std::sin(t) * r * 0.3);
            cairo_line_to(cr, x + std::cos(a) * r * 0.22, y + std::sin(a) * r * 0.22);
            cairo_line_to(cr, x - std::cos(a) * r * 0.22, y - std::sin(a) * r * 0.22);
            cairo_close_path(cr);
            p.SetColor(col), cairo_fill_preserve(cr);
            // In the dark pass the stroke enlarges the head by 3.2 to form the rim. In the colour
            // pass it is almost nothing, so the head keeps its filled size.
            p.Stroke(col, pass == 0 ? kLine * 1.6 : 0.1);
        }
    }
}

void Play(const Painter& p, double cx, double cy, double r) {
    cairo_t* cr = p.cr();
    p.RoundedRect(cx - r, cy - r * 0.7, r * 2, r * 1.4, r * 0.3);
    p.FillVertical(cy - r, cy + r, Painter::Hex(0xFF6B6B), Painter::Hex(0xD62839));
    p.Stroke(Painter::Hex(0x7A0F1C), kLine);
    cairo_move_to(cr, cx - r * 0.3, cy - r * 0.4), cairo_line_to(cr, cx + r * 0.45, cy), cairo_line_to(cr, cx - r * 0.3, cy + r * 0.4);
    cairo_close_path(cr);
    p.SetColor(kWhite), cairo_fill(cr);
}

void Flask(const Painter& p, double cx, double cy, double r, Color c) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // The neck is 0.22 r to each side and the base 0.8 r, with a curve rounding each lower corner.
    // The right side repeats the left with opposite signs.
    cairo_move_to(cr, cx - r * 0.22, cy - r * 0.85), cairo_line_to(cr, cx - r * 0.22, cy - r * 0.25);
    cairo_line_to(cr, cx - r * 0.8, cy + r * 0.7);
    cairo_curve_to(cr, cx - r * 0.85, cy + r * 0.85, cx - r * 0.8, cy + r * 0.9, cx - r * 0.6, cy + r * 0.9);
    cairo_line_to(cr, cx + r * 0.6, cy + r * 0.9);
    cairo_curve_to(cr, cx + r * 0.8, cy + r * 0.9, cx + r * 0.85, cy + r * 0.85, cx + r * 0.8, cy + r * 0.7);
    cairo_line_to(cr, cx + r * 0.22, cy - r * 0.25), cairo_line_to(cr, cx + r * 0.22, cy - r * 0.85);
    cairo_close_path(cr);
    p.Fill(Painter::Hex(0xEAF6FF, 0.9f));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_rectangle(cr, cx - r, cy + r * 0.2, r * 2, r);
    p.SetColor(c), cairo_fill(cr);
    for (int i = 0; i < 3; ++i) p.Circle(cx - r * 0.25 + i * r * 0.25, cy + r * 0.45 - (i % 2) * r * 0.15, r * 0.07);
    p.SetColor({1, 1, 1, 0.7f}), cairo_fill(cr);
    cairo_restore(cr);
    p.Stroke(Painter::Hex(0x4B6A88), kLine);
    // The stopper is painted last and extends past the neck on both sides. It spans 0.95 r to 0.79
    // r above the centre and covers the neck's top edge at 0.85 r.
    p.RoundedRect(cx - r * 0.32, cy - r * 0.95, r * 0.64, r * 0.16, 3);
    p.FillStroke(Painter::Hex(0xC79A5B), Painter::Hex(0x6E4A22), kLine * 0.8);
}

}  // namespace

void ItemArt::DrawGlyph(const Painter& p, Glyph g, double x, double y, double size, Color tint) {
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A soft contact shadow grounds every icon.
    p.Ellipse(50, 92, 30, 5);
    p.SetColor({0, 0, 0, 0.15f}), cairo_fill(cr);
    switch (g) {
        case G::Coin: Coin(p, 50, 48, 40); break;
        case G::Gem: Gem(p, 50, 52, 42, TintOr(tint, 0x3FD0F0)); break;
        case G::Star:
            p.Star(50, 52, 44, 20, 5);
            p.FillRadial(40, 36, 50, Painter::Hex(0xFFF3A6), TintOr(tint, 0xFFC21A));
            p.Stroke(kGoldDark, kLine);
            Shine(p, 38, 40, 8);
            break;
        case G::Heart:
            p.Heart(50, 52, 62);
            p.FillRadial(38, 36, 50, Painter::Hex(0xFFB3C7), TintOr(tint, 0xF2385A));
            p.Stroke(Painter::Hex(0x8E1233), kLine);
            Shine(p, 34, 40, 8);
            break;
        case G::Lock: {
            Color body = TintOr(tint, 0xF5B841);
            cairo_new_path(cr);
            cairo_arc(cr, 50, 40, 20, M_PI, 2 * M_PI);
            cairo_line_to(cr, 70, 50);
            cairo_move_to(cr, 30, 50), cairo_line_to(cr, 30, 40);
            p.Stroke(Painter::Hex(0x4B5563), 14);
            cairo_arc(cr, 50, 40, 20, M_PI, 2 * M_PI);
            cairo_line_to(cr, 70, 50);
            cairo_move_to(cr, 30, 50), cairo_line_to(cr, 30, 40);
            p.Stroke(Painter::Hex(0xC9D1DB), 7);
            p.RoundedRect(20, 46, 60, 44, 10);
            p.FillVertical(46, 90, Painter::Lighter(body, 0.35f), Painter::Darker(body, 0.1f));
            p.Stroke(Painter::Darker(body, 0.6f), kLine);
            p.Circle(50, 63, 7);
            p.SetColor(Painter::Darker(body, 0.6f)), cairo_fill(cr);
            cairo_rectangle(cr, 47, 63, 6, 14);
            cairo_fill(cr);
            break;
        }
        case G::Box: BoxShape(p, 12, 26, 76, 66, Painter::Hex(0xD9A066), Painter::Hex(0xF2545B), false); break;
        case G::MissionBox: BoxShape(p, 12, 26, 76, 66, Painter::Hex(0x8E6CEF), Painter::Hex(0xFFCB2E), true); break;
        case G::Clock: Clock(p, 50, 50, 40, TintOr(tint, 0x5BC0EB)); break;
        case G::Pig: Pig(p, 48, 52, 36); break;
        case G::Trophy: Trophy(p, 50, 50, 42); break;
        case G::Gear: Gear(p, 50, 50, 40, TintOr(tint, 0x9AA5B1)); break;
        case G::Book: Book(p, 50, 50, 44, TintOr(tint, 0x5B8DEF)); break;
        case G::Magnet: Magnet(p, 50, 44, 42); break;
        case G::ArrowUp: Arrow(p, 50, 50, 42, TintOr(tint, 0x4CC38A)); break;
        case G::Bag: {
            Color c = TintOr(tint, 0xFF8A3D);
            cairo_new_path(cr);
            cairo_arc(cr, 50, 36, 14, M_PI, 2 * M_PI);
            p.Stroke(Painter::Darker(c, 0.55f), 9);
            cairo_arc(cr, 50, 36, 14, M_PI, 2 * M_PI);
            p.Stroke(Painter::Lighter(c, 0.2f), 4);
            cairo_move_to(cr, 24, 38), cairo_line_to(cr, 76, 38), cairo_line_to(cr, 82, 88), cairo_line_to(cr, 18, 88);
            cairo_close_path(cr);
            p.FillVertical(38, 88, Painter::Lighter(c, 0.3f), Painter::Darker(c, 0.1f));
            p.Stroke(Painter::Darker(c, 0.55f), kLine);
            Paw(p, 50, 64, 14, kWhite);
            break;
        }
        case G::Rocket: Rocket(p, 50, 46, 42); break;
        case G::Scroll: Scroll(p, 50, 50, 42); break;
        case G::Paw: Paw(p, 50, 50, 40, TintOr(tint, 0xFF9EB5)); break;
        case G::Planet: Planet(p, 50, 50, 28, TintOr(tint, 0x9D6BFF)); break;
        case G::Tag: Tag(p, 50, 50, 42); break;
        case G::Hourglass: Hourglass(p, 50, 48, 44); break;
        case G::Crown: Crown(p, 50, 52, 44); break;
        case G::Door: Door(p, 50, 46, 44); break;
        case G::Zzz: Nap(p, TintOr(tint, 0x7FB3FF)); break;
        case G::Swap: Swap(p, 50, 50, 42, TintOr(tint, 0x5BC0EB)); break;
        case G::CoinStack:
            for (int i = 0; i < 4; ++i) {
                p.Ellipse(36, 84 - i * 11, 22, 8);
                p.FillStroke(i % 2 ? kGold : Painter::Hex(0xFFDD55), kGoldDark, kLine * 0.8);
            }
            Coin(p, 64, 52, 26);
            break;
        case G::Merge:
            Paw(p, 30, 58, 20, Painter::Hex(0xFF9EB5));
            Paw(p, 70, 58, 20, Painter::Hex(0xFF9EB5));
            p.Heart(50, 26, 34);
            p.FillStroke(Painter::Hex(0xF2385A), Painter::Hex(0x8E1233), kLine);
            break;
        case G::Play: Play(p, 50, 50, 40); break;
        case G::Flask: Flask(p, 50, 50, 44, TintOr(tint, 0xB57BFF)); break;
        case G::Sack: Sack(p); break;
    }
    cairo_restore(cr);
}

// The white tint has no effect, as both box glyphs use fixed colours. At 128 pixels a design unit
// is 1.28 pixels.
engine::PicturePtr ItemArt::Box(bool mission, std::string name) {
    Painter p(BOX_SIZE, BOX_SIZE);
    DrawGlyph(p, mission ? Glyph::MissionBox : Glyph::Box, 0, 0, BOX_SIZE, {1, 1, 1, 1});
    return p.ToPicture(std::move(name));
}

// The size sets both the canvas and the glyph's scale, so the design square fills the picture
// exactly. It has to be positive.
engine::PicturePtr ItemArt::Icon(Glyph glyph, std::string name, Color tint, int size) {
    Painter p(size, size);
    DrawGlyph(p, glyph, 0, 0, size, tint);
    return p.ToPicture(std::move(name));
}

// The main glyph takes 96.32 of the 112 pixels from the upper left, and the corner glyph takes the
// square from 56 to 112. They overlap, so the corner one is drawn second. Only the main glyph gets
// the tint; white makes the corner one use its own colours.
engine::PicturePtr ItemArt::Combo(Glyph main, Glyph corner, std::string name, Color tint) {
    Painter p(ICON_SIZE, ICON_SIZE);
    DrawGlyph(p, main, 0, 0, ICON_SIZE * 0.86, tint);
    DrawGlyph(p, corner, ICON_SIZE * 0.5, ICON_SIZE * 0.5, ICON_SIZE * 0.5, {1, 1, 1, 1});
    return p.ToPicture(std::move(name));
}

}  // namespace game
