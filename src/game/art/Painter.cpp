/*
 * Draws shapes, gradients and glows on a cairo surface and turns the result into engine pictures.
 * A caller builds a path, then fills or strokes it; the fills keep the path so that an outline can
 * follow, while Stroke and Glow leave it empty. At the end the premultiplied surface is converted
 * pixel by pixel to straight alpha.
 */
#include "game/art/Painter.h"

#include <cmath>
#include <vector>

namespace game {

// Sizes below 1 become 1. The surface is made from the clamped members, so width_ and height_ must
// stay declared before surface_, and surface_ before cr_.
Painter::Painter(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Painter::~Painter() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Painter::SetColor(engine::Color c) const { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

// The path survives, so a caller that adds no stroke has to clear it with cairo_new_path, or the
// next shape joins this one.
void Painter::Fill(engine::Color c) const {
    SetColor(c);
    cairo_fill_preserve(cr_);
}

void Painter::Stroke(engine::Color c, double width) const {
    SetColor(c);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

// The line goes on second so that its inner half covers the edge of the fill.
void Painter::FillStroke(engine::Color fill, engine::Color line, double width) const {
    Fill(fill);
    Stroke(line, width);
}

void Painter::RoundedRect(double x, double y, double w, double h, double r) const {
    // Capping the radius at half the shorter side keeps the corner arcs from crossing: a 24 x 10
    // box asked for a radius of 40 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Painter::Ellipse(double cx, double cy, double rx, double ry) const {
    // A zero scale would put the cairo context into a lasting error state, so an empty ellipse
    // adds nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr_);
    // The transform is undone before anyone strokes the path, which keeps the line equally thick
    // all round a flat ellipse.
    cairo_restore(cr_);
}

void Painter::Star(double cx, double cy, double rOuter, double rInner, int points, double rotation) const {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first tip straight up; five points make ten corners 36
        // degrees apart, outer and inner in turn.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? rOuter : rInner;
        if (i == 0)
            cairo_move_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr_);
}

void Painter::Heart(double cx, double cy, double s) const {
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, cx, cy + s * 0.45);
    cairo_curve_to(cr_, cx - s * 0.9, cy - s * 0.1, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr_, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
    cairo_close_path(cr_);
}

void Painter::FillRadial(double hx, double hy, double r, engine::Color light, engine::Color dark) const {
    cairo_pattern_t* p = cairo_pattern_create_radial(hx, hy, r * 0.05, hx, hy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, light.a);
    cairo_pattern_add_color_stop_rgba(p, 1, dark.r, dark.g, dark.b, dark.a);
    cairo_set_source(cr_, p);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(p);
}

void Painter::FillVertical(double y0, double y1, engine::Color top, engine::Color bottom) const {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(p);
}

void Painter::Glow(double cx, double cy, double r, engine::Color c) const {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr_, p);
    // Any path still pending is dropped here, so a glow must not be drawn between building a shape
    // and filling it.
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

uint32_t Painter::ToStraight(uint32_t px) {
    uint32_t a = px >> 24;
    if (a == 0) return 0;
    if (a == 255) return px;
    auto un = [a](uint32_t v) {
        // Rounds to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 = 128. The cap below stops
        // a channel larger than its alpha from spilling into its neighbour.
        uint32_t s = (v * 255 + a / 2) / a;
        return s > 255 ? 255u : s;
    };
    return (a << 24) | (un((px >> 16) & 0xFF) << 16) | (un((px >> 8) & 0xFF) << 8) | un(px & 0xFF);
}

std::vector<uint32_t> Painter::ToPixels() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        // Rows are found by the stride in bytes, since cairo may pad them beyond the width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint32_t* out = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        for (int x = 0; x < width_; ++x) out[x] = ToStraight(row[x]);
    }
    return pixels;
}

engine::PicturePtr Painter::ToPicture(std::string name) const {
    return std::make_shared<engine::Picture>(width_, height_, ToPixels(), std::move(name));
}

engine::PicturePtr Painter::Later(int width, int height, std::string name, std::function<void(Painter&)> paint) {
    return std::make_shared<engine::Picture>(
        engine::Picture::Deferred, width, height,
        [width, height, paint = std::move(paint)] {
            Painter p(width, height);
            paint(p);
            return p.ToPixels();
        },
        std::move(name));
}

engine::Color Painter::Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace game
