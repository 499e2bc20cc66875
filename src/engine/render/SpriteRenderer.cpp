#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Size of the axis-aligned box around a w x h rectangle turned by degrees.
Vec2 RotatedBox(Vec2 size, float degrees) {
    // A 4 x 2 rectangle turned by 90 degrees needs about 2 x 4, by 45 degrees about 4.24 x 4.24.
    if (degrees == 0) return size;
    float r = degrees * kDegToRad;
    float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    return {size.x * c + size.y * s, size.x * s + size.y * c};
}

}  // namespace

Vec2 SpriteRenderer::localSize() const {
    // One non-zero axis is enough to override both, so (3, 0) has no height and Draw skips it.
    if (size.x != 0 || size.y != 0) return size;
    if (!sprite) return {0, 0};
    float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 50.f;
    return {sprite->width() / ppu, sprite->height() / ppu};
}

Vec2 SpriteRenderer::extents() const {
    Rect b = bounds();
    return {b.w / 2, b.h / 2};
}

Rect SpriteRenderer::bounds() const {
    Vec3 p = node()->position();
    Vec3 s = node()->lossyScale();
    Vec2 ls = localSize();
    Vec2 box = RotatedBox({std::fabs(ls.x * s.x), std::fabs(ls.y * s.y)}, node()->worldRotation());
    return {p.x - box.x / 2, p.y - box.y / 2, box.x, box.y};
}

int SpriteRenderer::FootOrder(float foot) {
    if (std::isnan(foot)) foot = 0;
    // Halves go to the even neighbour (the default rounding mode).
    return -static_cast<int>(std::nearbyint(100.f * Clamp(foot, -2e7f, 2e7f)));
}

DrawKey SpriteRenderer::SortKey() const {
    if (!sortByFoot) return Graphic::SortKey();
    const Node::Pose pose = node()->WorldPose();
    const float y = std::isfinite(pose.position.y) ? pose.position.y : 0;
    const float half = pose.rotation != 0 ? extents().y : std::fabs(localSize().y * pose.lossyScale.y) / 2;
    // At one order the sprite standing higher is further back.
    return {onTop ? kOnTopOrder : FootOrder(y - half), (y - 10.f) / 100.f};
}

bool SpriteRenderer::WorldBounds(Rect& worldRect) const {
    worldRect = bounds();
    return true;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite || !ctx.camera) return;
    Color tint = color;
    tint.a *= ctx.alpha;
    if (tint.a <= 0) return;
    Vec3 s = node()->lossyScale();
    Vec2 ls = localSize();
    float ppu = ctx.camera->pixelsPerUnit();
    float w = std::fabs(ls.x * s.x) * ppu;
    float h = std::fabs(ls.y * s.y) * ppu;
    if (w <= 0 || h <= 0) return;
    Vec2 c = ctx.camera->WorldToScreen(node()->position());
    // A negative scale mirrors the picture, as a flip does.
    bool fx = flipX != (s.x < 0);
    // Two mirrorings cancel out: flipY with a negative y scale draws unmirrored.
    bool fy = flipY != (s.y < 0);
    ctx.renderer.DrawPicture(*sprite, {c.x - w / 2, c.y - h / 2, w, h}, tint, node()->worldRotation(), fx, fy);
}

}  // namespace engine
