/*
 * Paints each interface piece on its own fixed-size canvas and returns it as a named picture. A
 * piece is layered from back to front: a shadow or darker lip, the face with its gradient, an
 * outline, and often a translucent white shine. ToneColor gives the base colour for the toned
 * pieces, and lighter and darker shades are worked out from it. Sizes are plain pixel numbers that
 * must agree with the canvas sizes and slice borders in the header, so a change to a corner radius
 * or margin may need a new border there.
 */
#include "game/art/UiArt.h"

#include <cmath>

#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;
constexpr Color kCream = Painter::Hex(0xFFF6E5);

// A raised, glossy rounded shape: a darker lip below, a lighter face, a shine on top.
void Glossy(const Painter& p, double x, double y, double w, double h, double r, Color c) {
    cairo_t* cr = p.cr();
    // The face is shorter than the whole shape by this much, which leaves the lip showing below
    // it. For Button, h is 76 and lip 7.6, so the face runs from y 2 to 70.4 and the lip shows
    // down to 78.
    double lip = h * 0.1;
    p.RoundedRect(x, y + lip, w, h - lip, r);
    p.FillStroke(Painter::Darker(c, 0.35f), Painter::Darker(c, 0.6f), 3);
    p.RoundedRect(x, y, w, h - lip, r);
    p.FillVertical(y, y + h - lip, Painter::Lighter(c, 0.25f), c);
    p.Stroke(Painter::Darker(c, 0.6f), 3);
    // The shine is inset by 8% of the width plus 2 on both sides, which keeps it centred, and
    // covers 36% of the face's height.
    p.RoundedRect(x + w * 0.08 + 2, y + 5, w - w * 0.16 - 4, (h - lip) * 0.36, r * 0.6);
    p.SetColor({1, 1, 1, 0.35f}), cairo_fill(cr);
}

}  // namespace

Color UiArt::ToneColor(Tone tone) {
    switch (tone) {
        case Tone::Green: return Painter::Hex(0x5CC85A);
        case Tone::Orange: return Painter::Hex(0xFF9F2E);
        case Tone::Blue: return Painter::Hex(0x3FA3F2);
        case Tone::Purple: return Painter::Hex(0xA46BF0);
        case Tone::Grey: return Painter::Hex(0xA7ADB7);
        case Tone::Red: return Painter::Hex(0xF2545B);
        case Tone::Yellow: return Painter::Hex(0xFFC928);
    }
    // Reached just for a value outside the enum, which gets the same colour as Grey. The switch
    // has no default, so a compiler can warn when a new Tone lacks a case.
    return Painter::Hex(0xA7ADB7);
}

engine::PicturePtr UiArt::Button(Tone tone, std::string name) {
    Painter p(160, 80);
    // The 2-pixel margin leaves room for half of the 3-pixel outline. Margin and corner radius
    // make 32, which stays inside the slice border of 36.
    Glossy(p, 2, 2, 156, 76, 30, ToneColor(tone));
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::RoundButton(Tone tone, std::string name) {
    Painter p(112, 112);
    Color c = ToneColor(tone);
    p.Circle(56, 60, 52);
    p.FillStroke(Painter::Darker(c, 0.35f), Painter::Darker(c, 0.6f), 3);
    // Same radius as the circle below but 6 pixels higher, so the lower one shows as a lip.
    p.Circle(56, 54, 52);
    p.FillRadial(44, 34, 64, Painter::Lighter(c, 0.4f), c);
    p.Stroke(Painter::Darker(c, 0.6f), 3);
    p.Circle(56, 54, 44);
    p.Stroke(Painter::Lighter(c, 0.35f).WithAlpha(0.8f), 3);
    p.Ellipse(56, 30, 30, 13);
    p.SetColor({1, 1, 1, 0.3f}), cairo_fill(p.cr());
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::Panel(std::string name) {
    Painter p(192, 192);
    cairo_t* cr = p.cr();
    Color frame = Painter::Hex(0x8E5AE8);
    // The shadow is the frame's shape moved down by 4 pixels, and must be painted before it.
    p.RoundedRect(4, 8, 184, 180, 44);
    p.SetColor({0, 0, 0, 0.2f}), cairo_fill(cr);
    p.RoundedRect(4, 4, 184, 180, 44);
    p.FillVertical(4, 184, Painter::Lighter(frame, 0.2f), Painter::Darker(frame, 0.1f));
    p.Stroke(Painter::Darker(frame, 0.55f), 4);
    p.RoundedRect(18, 18, 156, 152, 32);
    p.FillVertical(18, 170, kCream, Painter::Hex(0xFBE7C6));
    p.Stroke(Painter::Darker(frame, 0.35f), 3);
    // The shine ends at y 52, inside the top border of 64, so slicing doesn't stretch its height.
    p.RoundedRect(24, 22, 144, 30, 14);
    p.SetColor({1, 1, 1, 0.4f}), cairo_fill(cr);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::TitleRibbon(std::string name) {
    Painter p(360, 96);
    cairo_t* cr = p.cr();
    Color c = Painter::Hex(0xF2545B);
    Color d = Painter::Darker(c, 0.35f);
    // The tails go first so that the plate covers their inner ends. The side's sign turns the
    // notch inwards: on the left 4 + 18 = 22, on the right 356 - 18 = 338.
    for (double side : {-1.0, 1.0}) {
        double ex = side < 0 ? 4 : 356, ix = side < 0 ? 60 : 300;
        cairo_new_path(cr);
        cairo_move_to(cr, ix, 30), cairo_line_to(cr, ex, 30), cairo_line_to(cr, ex + side * -18, 56);
        cairo_line_to(cr, ex, 84), cairo_line_to(cr, ix, 84), cairo_close_path(cr);
        p.FillStroke(d, Painter::Darker(c, 0.6f), 3);
    }
    p.RoundedRect(30, 8, 300, 66, 14);
    p.FillVertical(8, 74, Painter::Lighter(c, 0.25f), c);
    p.Stroke(Painter::Darker(c, 0.6f), 3);
    p.RoundedRect(40, 13, 280, 20, 10);
    p.SetColor({1, 1, 1, 0.3f}), cairo_fill(cr);
    cairo_move_to(cr, 40, 62), cairo_line_to(cr, 320, 62);
    p.Stroke(Painter::Lighter(c, 0.45f).WithAlpha(0.6f), 2);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::Close(std::string name) {
    Painter p(80, 80);
    cairo_t* cr = p.cr();
    Color c = ToneColor(Tone::Red);
    p.Circle(40, 43, 35);
    p.FillStroke(Painter::Darker(c, 0.35f), Painter::Darker(c, 0.6f), 3);
    p.Circle(40, 39, 35);
    p.FillRadial(32, 26, 44, Painter::Lighter(c, 0.4f), c);
    p.Stroke(Painter::Darker(c, 0.6f), 3);
    // The cross is centred on the raised face at (40, 39), not on the canvas. It is stroked twice,
    // 13 wide in dark and then 8 wide in white, which leaves a dark rim of 2.5 pixels.
    cairo_move_to(cr, 27, 26), cairo_line_to(cr, 53, 52);
    cairo_move_to(cr, 53, 26), cairo_line_to(cr, 27, 52);
    p.Stroke(Painter::Darker(c, 0.55f), 13);
    cairo_move_to(cr, 27, 26), cairo_line_to(cr, 53, 52);
    cairo_move_to(cr, 53, 26), cairo_line_to(cr, 27, 52);
    p.Stroke({1, 1, 1, 1}, 8);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::Badge(std::string name) {
    Painter p(48, 48);
    // A radius of half the side makes this a full circle; the inner shape does the same with 36
    // and 18.
    p.RoundedRect(2, 2, 44, 44, 22);
    p.FillStroke({1, 1, 1, 1}, Painter::Hex(0x8E1233), 2);
    p.RoundedRect(6, 6, 36, 36, 18);
    p.FillRadial(18, 14, 30, Painter::Hex(0xFF7A85), Painter::Hex(0xE5232F));
    p.RoundedRect(12, 9, 24, 10, 5);
    p.SetColor({1, 1, 1, 0.35f}), cairo_fill(p.cr());
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::BarFrame(std::string name) {
    Painter p(96, 40);
    p.RoundedRect(2, 2, 92, 36, 18);
    p.FillStroke(Painter::Hex(0x4A3A5E), Painter::Hex(0x2A1F38), 3);
    // BarFill uses this same inner rectangle and radius, so a fill drawn at the frame's size lands
    // exactly in the trough. Change both together.
    p.RoundedRect(6, 6, 84, 28, 14);
    p.Fill(Painter::Hex(0x2E2340));
    p.Stroke({0, 0, 0, 0.3f}, 2);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::BarFill(Tone tone, std::string name) {
    Painter p(96, 40);
    Color c = ToneColor(tone);
    p.RoundedRect(6, 6, 84, 28, 14);
    p.FillVertical(6, 34, Painter::Lighter(c, 0.35f), Painter::Darker(c, 0.1f));
    p.RoundedRect(12, 9, 72, 8, 4);
    p.SetColor({1, 1, 1, 0.4f}), cairo_fill(p.cr());
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::Bubble(std::string name) {
    Painter p(128, 104);
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    p.RoundedRect(4, 4, 120, 74, 30);
    // The tail is added to the body's path, so one fill and one stroke serve both. The stroke also
    // runs along the tail's top edge at y 76, inside the body, which is why a patch follows.
    cairo_move_to(cr, 50, 76), cairo_line_to(cr, 64, 100), cairo_line_to(cr, 78, 76), cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    p.SetColor({1, 1, 1, 0.97f});
    cairo_fill_preserve(cr);
    p.Stroke(Painter::Hex(0x6B5B7B), 3);
    // Paint over the seam between the tail and the body.
    cairo_rectangle(cr, 52, 70, 24, 7);
    p.SetColor({1, 1, 1, 1}), cairo_fill(cr);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::RoomButton(bool selected, std::string name) {
    Painter p(104, 104);
    Color c = selected ? ToneColor(Tone::Yellow) : Painter::Hex(0xFFFFFF);
    Glossy(p, 4, 4, 96, 96, 28, c);
    // The extra pale ring lies within the raised face, which ends at y 90.4, and so stays clear of
    // the lip.
    if (selected) {
        p.RoundedRect(8, 8, 88, 80, 24);
        p.Stroke(Painter::Hex(0xFFFFFF).WithAlpha(0.8f), 3);
    }
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::Cell(std::string name) {
    Painter p(160, 120);
    p.RoundedRect(2, 6, 156, 112, 34);
    p.SetColor({0, 0, 0, 0.15f}), cairo_fill(p.cr());
    // Painted 4 pixels above its shadow. Margin 2 and radius 34 make 36, within the slice border
    // of 40.
    p.RoundedRect(2, 2, 156, 112, 34);
    p.FillVertical(2, 114, Painter::Hex(0xFFFFFF), Painter::Hex(0xF3E9FF));
    p.Stroke(Painter::Hex(0xC6B3E8), 3);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::Pill(std::string name) {
    Painter p(120, 56);
    // The radius is half the height, so both ends are half circles, and 2 + 26 fills the slice
    // border of 28 exactly.
    p.RoundedRect(2, 2, 116, 52, 26);
    p.FillVertical(2, 54, Painter::Hex(0x4A3A5E, 0.85f), Painter::Hex(0x2A1F38, 0.85f));
    p.Stroke(Painter::Hex(0xFFFFFF, 0.5f), 2);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::Marker(std::string name) {
    Painter p(56, 56);
    cairo_t* cr = p.cr();
    // An arrowhead pointing right, with its tip at x 48 and the notch in its back at x 20.
    cairo_move_to(cr, 48, 28), cairo_line_to(cr, 12, 8), cairo_line_to(cr, 20, 28), cairo_line_to(cr, 12, 48);
    cairo_close_path(cr);
    Color c = ToneColor(Tone::Yellow);
    p.FillRadial(22, 20, 40, Painter::Lighter(c, 0.5f), c);
    p.Stroke(Painter::Darker(c, 0.6f), 3);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr UiArt::Toggle(bool on, std::string name) {
    Painter p(120, 64);
    Color c = on ? ToneColor(Tone::Green) : ToneColor(Tone::Grey);
    p.RoundedRect(4, 6, 112, 52, 26);
    // Dark at the top and light below, the reverse of the buttons, so the track looks sunken.
    p.FillVertical(6, 58, Painter::Darker(c, 0.15f), Painter::Lighter(c, 0.1f));
    p.Stroke(Painter::Darker(c, 0.55f), 3);
    // The two knob places mirror each other about the middle of the canvas, x 60.
    double kx = on ? 90 : 30;
    p.Circle(kx, 32, 22);
    p.FillRadial(kx - 6, 24, 28, {1, 1, 1, 1}, Painter::Hex(0xE3E6EA));
    p.Stroke(Painter::Darker(c, 0.55f), 3);
    return p.ToPicture(std::move(name));
}

}  // namespace game
