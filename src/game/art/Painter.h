#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace game {

// A cairo canvas of a fixed pixel size with the few shape helpers the game's art needs.
// Coordinates are pixels, origin top-left, y down. Finish with ToPicture().
class Painter {
public:
    Painter(int width, int height);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    void SetColor(engine::Color c) const;
    void Fill(engine::Color c) const;          // fills the current path, keeps it
    void Stroke(engine::Color c, double width) const;  // strokes the current path, clears it
    void FillStroke(engine::Color fill, engine::Color line, double width) const;

    // Path builders (they start a new sub-path and leave it current).
    void RoundedRect(double x, double y, double w, double h, double r) const;
    void Ellipse(double cx, double cy, double rx, double ry) const;
    void Circle(double cx, double cy, double r) const { Ellipse(cx, cy, r, r); }
    void Star(double cx, double cy, double rOuter, double rInner, int points, double rotation = 0) const;
    void Heart(double cx, double cy, double size) const;

    // Fills the current path with a radial highlight: light at (hx, hy), dark at the rim.
    void FillRadial(double hx, double hy, double r, engine::Color light, engine::Color dark) const;
    // Fills the current path with a vertical gradient from y0 to y1.
    void FillVertical(double y0, double y1, engine::Color top, engine::Color bottom) const;
    // Soft round glow (transparent at the rim).
    void Glow(double cx, double cy, double r, engine::Color c) const;

    // The canvas as the engine's straight-alpha picture.
    engine::PicturePtr ToPicture(std::string name) const;
    // The canvas as straight-alpha 0xAARRGGBB pixels, rows top to bottom.
    std::vector<uint32_t> ToPixels() const;
    // A picture of that size whose painting waits until its pixels are first needed (a run
    // that never draws it never paints it).
    static engine::PicturePtr Later(int width, int height, std::string name, std::function<void(Painter&)> paint);

    // One premultiplied cairo ARGB32 pixel as straight-alpha 0xAARRGGBB.
    static uint32_t ToStraight(uint32_t premultiplied);

    // Colour helpers.
    static engine::Color Mix(engine::Color a, engine::Color b, float t);
    static engine::Color Lighter(engine::Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
    static engine::Color Darker(engine::Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }
    static constexpr engine::Color Hex(uint32_t rgb, float a = 1) { return engine::Color::Rgb(rgb, a); }

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace game
