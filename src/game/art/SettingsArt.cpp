/*
 * Draws seven small icons as vector shapes with cairo, each by its own function, in a square of
 * 100 by 100 units. One table pairs the icon names with the drawing functions, and both the name
 * list and the painting call read it, so they cannot disagree. Painting looks the name up, makes a
 * new canvas, scales it to the picture size, runs the function and turns the canvas into a
 * picture. Since the canvas is new each time, line caps, clips and leftover paths do not pass from
 * one icon to the next.
 */
#include "game/art/SettingsArt.h"

#include <cmath>

#include "game/art/Painter.h"

namespace game {
namespace {

using engine::Color;
constexpr double kLine = 4;
// The bell, globe, game pad and shield outline their bodies in a dark tone of their own instead.
const Color kInk = Painter::Hex(0x3b2413);

void Shine(const Painter& p, double x, double y, double r) {
    p.Ellipse(x, y, r, r * 0.6);
    p.Fill({1, 1, 1, 0.55f});
    // Drops the current path, so the highlight cannot become part of the next shape.
    cairo_new_path(p.cr());
}

void MusicNote(const Painter& p) {
    cairo_t* cr = p.cr();
    Color body = Painter::Hex(0x7C5CFF);
    // Two heads joined by a beam.
    cairo_move_to(cr, 38, 70), cairo_line_to(cr, 38, 22), cairo_line_to(cr, 78, 14), cairo_line_to(cr, 78, 62);
    // The same line is stroked twice: 12 wide in ink, then 6 wide in colour, which leaves a 3-unit
    // outline on both sides.
    p.Stroke(kInk, 12);
    cairo_move_to(cr, 38, 70), cairo_line_to(cr, 38, 22), cairo_line_to(cr, 78, 14), cairo_line_to(cr, 78, 62);
    p.Stroke(body, 6);
    // The second head sits 40 right of and 8 above the first, matching the slope of the beam from
    // 22 up to 14. Drawn last, the heads cover the lower ends of the stems.
    for (auto [x, y] : {std::pair{28.0, 72.0}, std::pair{68.0, 64.0}}) {
        p.Ellipse(x, y, 14, 11);
        p.FillRadial(x - 4, y - 4, 16, Painter::Lighter(body, 0.5f), body);
        p.Stroke(kInk, kLine);
    }
    Shine(p, 24, 68, 4);
}

void Speaker(const Painter& p) {
    cairo_t* cr = p.cr();
    Color body = Painter::Hex(0x3BA7F5);
    cairo_move_to(cr, 14, 38), cairo_line_to(cr, 32, 38), cairo_line_to(cr, 54, 18), cairo_line_to(cr, 54, 82);
    cairo_line_to(cr, 32, 62), cairo_line_to(cr, 14, 62), cairo_close_path(cr);
    p.FillVertical(18, 82, Painter::Lighter(body, 0.35f), Painter::Darker(body, 0.1f));
    p.Stroke(kInk, kLine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {16.0, 30.0}) {
        // Starts a new sub-path; otherwise cairo would join the current point to the start of the
        // arc with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 56, 50, r, -0.9, 0.9);
        p.Stroke(kInk, 9);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 56, 50, r, -0.9, 0.9);
        p.Stroke(Painter::Hex(0xFFFFFF), 4);
    }
}

void Bell(const Painter& p) {
    cairo_t* cr = p.cr();
    Color body = Painter::Hex(0xF5B841);
    cairo_move_to(cr, 18, 74);
    cairo_curve_to(cr, 28, 64, 24, 48, 28, 36);
    cairo_curve_to(cr, 32, 20, 68, 20, 72, 36);
    cairo_curve_to(cr, 76, 48, 72, 64, 82, 74);
    cairo_close_path(cr);
    p.FillVertical(20, 74, Painter::Lighter(body, 0.4f), Painter::Darker(body, 0.1f));
    p.Stroke(Painter::Darker(body, 0.6f), kLine);
    // Drawn after the body, so the clapper overlaps its lower edge: its top is at 82 - 9 = 73 and
    // the edge at 74.
    p.Circle(50, 82, 9);
    p.FillStroke(Painter::Darker(body, 0.2f), Painter::Darker(body, 0.6f), kLine);
    p.Circle(50, 18, 6);
    p.FillStroke(body, Painter::Darker(body, 0.6f), kLine);
    Shine(p, 38, 38, 6);
}

void Globe(const Painter& p) {
    cairo_t* cr = p.cr();
    Color sea = Painter::Hex(0x38B2E8), land = Painter::Hex(0x5CC65A);
    p.Circle(50, 50, 38);
    p.FillRadial(38, 36, 46, Painter::Lighter(sea, 0.45f), sea);
    // The clip confines the land to the sea disc. It has to be lifted by the restore before the
    // rim is stroked, as the stroke straddles radius 38 and its outer half would be cut off.
    cairo_save(cr);
    p.Circle(50, 50, 38);
    cairo_clip(cr);
    p.Ellipse(36, 40, 16, 12);
    p.Fill(land);
    cairo_new_path(cr);
    p.Ellipse(64, 66, 18, 10);
    p.Fill(land);
    cairo_new_path(cr);
    cairo_restore(cr);
    // Meridian and parallel lines.
    p.Ellipse(50, 50, 16, 38);
    p.Stroke({1, 1, 1, 0.7f}, 2.5);
    cairo_move_to(cr, 12, 50), cairo_line_to(cr, 88, 50);
    p.Stroke({1, 1, 1, 0.7f}, 2.5);
    // The rim comes after the lines so that it covers their ends, which touch the circle at 12 and
    // 88.
    p.Circle(50, 50, 38);
    p.Stroke(Painter::Hex(0x1D4E89), kLine);
    Shine(p, 36, 30, 7);
}

void ThumbUp(const Painter& p) {
    cairo_t* cr = p.cr();
    Color skin = Painter::Hex(0xFFC44D), cuff = Painter::Hex(0x3BA7F5);
    p.RoundedRect(12, 44, 20, 44, 5);
    p.FillStroke(cuff, kInk, kLine);
    cairo_move_to(cr, 34, 46);
    cairo_line_to(cr, 50, 16);
    cairo_curve_to(cr, 56, 8, 66, 14, 62, 26);
    cairo_line_to(cr, 58, 40);
    cairo_line_to(cr, 82, 40);
    // Each curve starts where the last one ended, and together they form the bulging finger edges
    // down the right side.
    cairo_curve_to(cr, 92, 40, 92, 52, 84, 54);
    cairo_curve_to(cr, 92, 58, 88, 68, 82, 68);
    cairo_curve_to(cr, 88, 72, 84, 82, 78, 82);
    cairo_curve_to(cr, 82, 88, 76, 92, 70, 90);
    cairo_line_to(cr, 34, 88);
    cairo_close_path(cr);
    p.FillVertical(10, 92, Painter::Lighter(skin, 0.35f), Painter::Darker(skin, 0.08f));
    p.Stroke(Painter::Darker(skin, 0.65f), kLine);
    Shine(p, 48, 30, 5);
}

void GamePad(const Painter& p) {
    cairo_t* cr = p.cr();
    Color body = Painter::Hex(0x9B6CF0);
    cairo_move_to(cr, 26, 30);
    cairo_line_to(cr, 74, 30);
    cairo_curve_to(cr, 92, 30, 98, 76, 84, 80);
    cairo_curve_to(cr, 74, 84, 68, 66, 60, 66);
    cairo_line_to(cr, 40, 66);
    cairo_curve_to(cr, 32, 66, 26, 84, 16, 80);
    cairo_curve_to(cr, 2, 76, 8, 30, 26, 30);
    cairo_close_path(cr);
    p.FillVertical(30, 84, Painter::Lighter(body, 0.35f), Painter::Darker(body, 0.1f));
    p.Stroke(Painter::Darker(body, 0.6f), kLine);
    // The cross on the left, four buttons on the right.
    cairo_rectangle(cr, 22, 44, 18, 6);
    // Both bars are centred on (31, 47) and filled as one path, which makes a plus sign.
    cairo_rectangle(cr, 28, 38, 6, 18);
    p.Fill({1, 1, 1, 1});
    cairo_new_path(cr);
    // Positions and colours are matched by index, so the two arrays and the loop bound must change
    // together.
    const std::pair<double, double> dots[] = {{70, 40}, {78, 47}, {70, 54}, {62, 47}};
    const uint32_t colours[] = {0xF2385A, 0xFFC44D, 0x5CC65A, 0x3BA7F5};
    for (int i = 0; i < 4; ++i) {
        p.Circle(dots[i].first, dots[i].second, 4.5);
        p.FillStroke(Painter::Hex(colours[i]), Painter::Darker(body, 0.6f), 2);
    }
}

void Shield(const Painter& p) {
    cairo_t* cr = p.cr();
    Color body = Painter::Hex(0x4CAF7A);
    cairo_move_to(cr, 50, 8);
    cairo_curve_to(cr, 64, 16, 76, 18, 86, 18);
    cairo_curve_to(cr, 86, 56, 74, 80, 50, 94);
    cairo_curve_to(cr, 26, 80, 14, 56, 14, 18);
    cairo_curve_to(cr, 24, 18, 36, 16, 50, 8);
    cairo_close_path(cr);
    p.FillVertical(8, 94, Painter::Lighter(body, 0.4f), Painter::Darker(body, 0.12f));
    p.Stroke(Painter::Darker(body, 0.6f), kLine);
    // Set only now, for the tick: round caps and joins soften its ends and its corner.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 34, 50), cairo_line_to(cr, 46, 62), cairo_line_to(cr, 68, 38);
    p.Stroke({1, 1, 1, 1}, 9);
    Shine(p, 34, 26, 6);
}

using Draw = void (*)(const Painter&);

// A new icon needs a drawing function and a row here. The table is built on the first call and
// then kept, and its order is the order of Names().
const std::vector<std::pair<std::string, Draw>>& Table() {
    static const std::vector<std::pair<std::string, Draw>> table = {
        {"icon_music", MusicNote}, {"icon_sound", Speaker}, {"icon_bell", Bell},    {"icon_language", Globe},
        {"icon_like", ThumbUp},    {"icon_games", GamePad}, {"icon_privacy", Shield},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& SettingsArt::Names() {
    // Filled once from the table; the returned reference stays valid for later calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, draw] : Table()) out.push_back(name);
        return out;
    }();
    return names;
}

engine::PicturePtr SettingsArt::Paint(const std::string& name) {
    for (const auto& [known, draw] : Table()) {
        if (known != name) continue;
        Painter p(SIZE, SIZE);
        // Must come before draw(), because cairo transforms points as they are added to the path.
        // The factor is 1.12, so the design centre 50 lands on 56, the middle of the picture.
        cairo_scale(p.cr(), SIZE / 100.0, SIZE / 100.0);
        draw(p);
        return p.ToPicture(name);
    }
    return nullptr;
}

}  // namespace game
