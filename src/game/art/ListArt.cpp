#include "game/art/ListArt.h"

#include <cmath>

#include "game/art/Painter.h"

namespace game {
namespace {

constexpr double kCx = 56, kCy = 56, kFace = 44;

// Greys that a tint turns into the shades the buttons use: Darker(c, 0.6) for outlines and
// Darker(c, 0.35) for the lip.
constexpr engine::Color kOutline = {0.4f, 0.4f, 0.4f, 1};
constexpr engine::Color kLip = {0.65f, 0.65f, 0.65f, 1};

void Scallops(const Painter& p, double r, double bump) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_new_sub_path(cr);
        cairo_arc(cr, kCx + std::cos(a) * r, kCy + std::sin(a) * r, bump, 0, 2 * M_PI);
    }
}

}  // namespace

engine::PicturePtr ListArt::AchieveBack(std::string name) {
    Painter p(112, 112);
    cairo_t* cr = p.cr();
    // The rim's outline first, then its face, so the bumps merge into one shape.
    Scallops(p, 41, 13.5);
    p.SetColor(kOutline), cairo_fill(cr);
    Scallops(p, 41, 11);
    p.SetColor(kLip), cairo_fill(cr);
    // The face, lit from the upper left, standing on a darker lip below.
    p.Circle(kCx, kCy + 3, kFace);
    p.SetColor(kLip), cairo_fill(cr);
    p.Circle(kCx, kCy, kFace);
    p.FillRadial(kCx - 14, kCy - 18, kFace * 1.5, {1, 1, 1, 1}, {0.82f, 0.82f, 0.82f, 1});
    p.Stroke(kOutline, 3);
    return p.ToPicture(std::move(name));
}

engine::PicturePtr ListArt::AchieveShine(std::string name) {
    Painter p(112, 112);
    cairo_t* cr = p.cr();
    p.Circle(kCx, kCy, kFace - 1.5);
    p.SetColor({1, 1, 1, 0.4f}), cairo_fill(cr);
    // The rim softened too, less than the face.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_new_sub_path(cr);
        cairo_arc(cr, kCx + std::cos(a) * 41, kCy + std::sin(a) * 41, 9, 0, 2 * M_PI);
    }
    p.SetColor({1, 1, 1, 0.22f}), cairo_fill(cr);
    p.Circle(kCx, kCy, kFace - 7);
    p.Stroke({1, 1, 1, 0.6f}, 2.5);
    p.Ellipse(kCx - 4, kCy - 26, 25, 9);
    p.SetColor({1, 1, 1, 0.5f}), cairo_fill(cr);
    p.Star(kCx - 27, kCy - 22, 6, 1.6, 4);
    p.SetColor({1, 1, 1, 0.9f}), cairo_fill(cr);
    return p.ToPicture(std::move(name));
}

}  // namespace game
