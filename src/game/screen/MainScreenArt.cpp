#include "game/screen/MainScreenArt.h"

#include <cmath>

#include "game/art/Painter.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;

void Ring(const Painter& p, double c, double rOuter, double rInner) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_arc(cr, c, c, rOuter, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    // The inner circle runs backwards, so under cairo's default winding rule the two turns cancel
    // and the hole stays empty.
    cairo_arc_negative(cr, c, c, rInner, 2 * kPi, 0);
    cairo_close_path(cr);
}

}  // namespace

engine::PicturePtr MainScreenArt::TopBar() {
    const int size = static_cast<int>(TOP_BAR_RADIUS) * 2 + 8;
    return Painter::Later(size, size, "screen_top_bar", [size](Painter& p) {
        const double r = TOP_BAR_RADIUS;
        p.RoundedRect(1, 1, size - 2, size - 2, r - 1);
        // Opaque: the room's curtains and frames must not show through the numbers.
        p.FillVertical(0, size, Painter::Hex(0x3a2c66), Painter::Hex(0x1f1640));
        p.Stroke(Painter::Hex(0x0c0820), 2);
        p.RoundedRect(3.5, 3.5, size - 7, size - 7, r - 3.5);
        p.Stroke(Painter::Hex(0xffffff, 0.22f), 1.5);
    });
}

engine::PicturePtr MainScreenArt::BubbleTrack(int size) {
    return Painter::Later(size, size, "screen_bubble_track", [size](Painter& p) {
        const double c = size / 2.0;
        Ring(p, c, c - 1, c * 0.62);
        p.FillStroke(Painter::Hex(0x3a2a5c, 0.28f), Painter::Hex(0x3a2a5c, 0.45f), 1.5);
    });
}

engine::PicturePtr MainScreenArt::BubbleFill(int size) {
    return Painter::Later(size, size, "screen_bubble_fill", [size](Painter& p) {
        const double c = size / 2.0;
        // Slightly narrower than the track: at size 48 this ring spans radii 15.36 to 22 and the
        // track 14.88 to 23, so the track still shows at both edges.
        Ring(p, c, c - 2, c * 0.64);
        cairo_t* cr = p.cr();
        // Lit from the top-left, like the icons.
        cairo_pattern_t* shade = cairo_pattern_create_radial(c * 0.7, c * 0.6, c * 0.2, c, c, c);
        cairo_pattern_add_color_stop_rgba(shade, 0, 1.0, 0.93, 0.55, 1);
        cairo_pattern_add_color_stop_rgba(shade, 0.75, 1.0, 0.76, 0.18, 1);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0.93, 0.52, 0.08, 1);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
        p.Stroke(Painter::Hex(0xa8560c, 0.9f), 1.5);
    });
}

engine::PicturePtr MainScreenArt::RoomFrame(int size) {
    return Painter::Later(size, size, "screen_room_frame", [size](Painter& p) {
        cairo_t* cr = p.cr();
        const double radius = size * 0.3;
        cairo_new_path(cr);
        p.RoundedRect(1, 1, size - 2, size - 2, radius);
        p.RoundedRect(7, 7, size - 14, size - 14, radius - 6);
        // Both outlines turn the same way, so the winding rule would fill the middle as well;
        // even-odd paints just the band between them.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        p.FillStroke(Painter::Hex(0xffffff, 0.95f), Painter::Hex(0x2a1f4e, 0.55f), 1.5);
    });
}

}  // namespace game
