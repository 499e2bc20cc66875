/*
 * Works out the colour and output rectangle that a UI graphic draws with.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/core/Node.h"

namespace engine {

Color UIGraphic::DrawColor(const DrawContext& ctx) const {
    Color c = color * stateTint_;
    c.a *= ctx.alpha;
    return c;
}

Rect UIGraphic::CanvasToOutput(const Rect& r, const DrawContext& ctx) {
    float s = ctx.canvasScale;
    // The top edge becomes y: at scale 2 and output height 1000, y 100 with height 50 gives 1000 -
    // 300 = 700.
    return {r.x * s, ctx.outputHeight - r.yMax() * s, r.w * s, r.h * s};
}

Vec2 UIGraphic::CanvasToOutput(Vec2 p, const DrawContext& ctx) {
    return {p.x * ctx.canvasScale, ctx.outputHeight - p.y * ctx.canvasScale};
}

Rect UIGraphic::ScreenRect(const DrawContext& ctx) const { return CanvasToOutput(node()->VisualCanvasRect(), ctx); }

}  // namespace engine
