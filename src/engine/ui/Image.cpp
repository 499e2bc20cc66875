#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Point on the border of the square [-1, 1]^2 in the direction of an angle (degrees). Filling
// by angle in this square makes a quarter turn cover exactly one quadrant of the rectangle.
Vec2 SquareEdge(float degrees) {
    float r = degrees * kPi / 180.f;
    float c = std::cos(r), s = std::sin(r);
    // Dividing by the larger component pushes the point out to the border: 45 degrees gives
    // (0.707, 0.707) and so the corner (1, 1). The larger one is at least about 0.707, so the
    // division is never by zero.
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    auto r = node()->editRect();
    r.anchorMax = r.anchorMin;
    r.sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

Rect Image::DrawRect() const {
    Rect r = node()->VisualCanvasRect();
    if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    float w = r.w, h = r.h;
    // The side that is too long gives way: a square picture in a 200 by 100 rectangle gets a width
    // of 100 and keeps the height.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    // Fitted about the pivot, as a resized rectangle would be.
    const RectTransform* rt = node()->rectOrNull();
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    return {r.x + (r.w - w) * pivot.x, r.y + (r.h - h) * pivot.y, w, h};
}

bool Image::CanvasBounds(Rect& canvasRect) const {
    canvasRect = DrawRect();
    return true;
}

bool Image::OpaqueCanvasRect(Rect& canvasRect) const {
    if (type == Type::Filled || color.a < 1 || stateTint().a < 1) return false;
    if (sprite && sprite->knownOpaque() != 1) return false;
    canvasRect = DrawRect();
    return true;
}

void Image::Draw(DrawContext& ctx) {
    Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    Rect r = DrawRect();
    if (r.w <= 0 || r.h <= 0) return;
    switch (type) {
        case Type::Filled:
            vertices_.clear();
            indices_.clear();
            BuildFill(r, ctx, c, vertices_, indices_);
            if (!indices_.empty()) ctx.renderer.DrawGeometry(sprite.get(), vertices_, indices_);
            return;
        case Type::Sliced:
            // Without a picture or a border there is nothing to slice, so the plain path below
            // draws it.
            if (sprite && (border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0)) {
                DrawSliced(ctx, r, c);
                return;
            }
            break;
        case Type::Simple:
            break;
    }
    Rect dst = CanvasToOutput(r, ctx);
    if (sprite)
        ctx.renderer.DrawPicture(*sprite, dst, c);
    else
        ctx.renderer.FillRect(dst, c);
}

void Image::BuildFill(const Rect& r, const DrawContext& ctx, Color color, std::vector<Vertex>& vertices,
                      std::vector<int>& indices) const {
    // NaN is turned into an empty fill here, since the comparisons below would let it through into
    // the vertices.
    float amount = std::isnan(fillAmount) ? 0.f : Clamp01(fillAmount);
    if (amount <= 0 || r.w <= 0 || r.h <= 0) return;
    // Canvas point -> vertex with texture coordinates (picture rows run top to bottom).
    auto vertex = [&](Vec2 p) {
        // Coordinates are relative to the full rectangle, so a partial fill crops the picture
        // instead of squeezing it.
        Vec2 uv{(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h};
        return Vertex{CanvasToOutput(p, ctx), color, uv};
    };
    auto quad = [&](Vec2 a, Vec2 b) {  // a = min corner, b = max corner
        int base = static_cast<int>(vertices.size());
        vertices.push_back(vertex({a.x, a.y}));
        vertices.push_back(vertex({b.x, a.y}));
        vertices.push_back(vertex({b.x, b.y}));
        vertices.push_back(vertex({a.x, b.y}));
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.w * amount;
            float x0 = fillOrigin == Right ? r.xMax() - w : r.x;
            quad({x0, r.y}, {x0 + w, r.yMax()});
            return;
        }
        case FillMethod::Vertical: {
            float h = r.h * amount;
            float y0 = fillOrigin == Top ? r.yMax() - h : r.y;
            quad({r.x, y0}, {r.xMax(), y0 + h});
            return;
        }
        case FillMethod::Radial360: {
            // Start angles in the order of Origin360, counted anticlockwise from the right: bottom
            // is 270, right 0, top 90, left 180.
            static constexpr float kStart[4] = {270, 0, 90, 180};
            float start = kStart[std::clamp(fillOrigin, 0, 3)];
            float dir = fillClockwise ? -1.f : 1.f;
            float sweep = amount * 360.f;
            // Boundary directions of the fan: start, the corners passed, end.
            float offsets[6];
            int count = 0;
            offsets[count++] = 0;
            float corners[4];
            int nc = 0;
            for (int k = 0; k < 4; ++k) {
                // Turns each corner's angle into its distance from the start along the fill
                // direction; adding 720 keeps the fmod argument positive. From the bottom,
                // clockwise, the corners come out as 225, 135, 45 and 315, so they need sorting.
                // At half fill only 45 and 135 lie inside the sweep of 180.
                float t = std::fmod(dir * (45.f + 90.f * static_cast<float>(k) - start) + 720.f, 360.f);
                if (t > 0 && t < sweep) corners[nc++] = t;
            }
            // At most four entries: an insertion sort (std::sort trips a false bounds warning here).
            for (int i = 1; i < nc; ++i)
                for (int j = i; j > 0 && corners[j - 1] > corners[j]; --j) std::swap(corners[j - 1], corners[j]);
            for (int i = 0; i < nc; ++i) offsets[count++] = corners[i];
            offsets[count++] = sweep;
            Vec2 centre = r.center();
            auto at = [&](float offset) {
                Vec2 e = SquareEdge(start + dir * offset);
                return Vec2{centre.x + e.x * r.w / 2, centre.y + e.y * r.h / 2};
            };
            int base = static_cast<int>(vertices.size());
            vertices.push_back(vertex(centre));
            for (int i = 0; i < count; ++i) vertices.push_back(vertex(at(offsets[i])));
            // Neighbouring boundary points form a triangle with the centre. Corners must be among
            // the points, or a triangle would cut across them.
            for (int i = 0; i + 1 < count; ++i) indices.insert(indices.end(), {base, base + 1 + i, base + 2 + i});
            return;
        }
    }
}

void Image::DrawSliced(DrawContext& ctx, const Rect& r, Color color) {
    float l = border.left, rt = border.right, b = border.bottom, t = border.top;
    // Borders shrink together when the rectangle is smaller than they are.
    if (l + rt > r.w && l + rt > 0) {
        // Both sides keep their proportion: borders of 30 and 30 in a width of 40 become 20 each.
        float k = r.w / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.h && b + t > 0) {
        float k = r.h / (b + t);
        b *= k;
        t *= k;
    }
    float s = ctx.canvasScale;
    // The source borders stay in picture pixels and unshrunk, while the target borders are the
    // shrunk ones scaled to the output. Both go in the order left, top, right, bottom, unlike the
    // fields of Border.
    ctx.renderer.DrawSliced(*sprite, CanvasToOutput(r, ctx), {border.left, border.top, border.right, border.bottom},
                            {l * s, t * s, rt * s, b * s}, color);
}

}  // namespace engine
