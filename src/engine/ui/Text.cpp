#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RichTextParser.h"

#include <utility>

namespace engine {

const RichText& Text::rich() {
    // Compared on each call, so text and richText can be written directly without telling the
    // cache.
    if (!parsed_ || parsedSource_ != text || parsedRich_ != richText) {
        parsedSource_ = text;
        parsedRich_ = richText;
        parsed_ = true;
        if (richText) {
            rich_ = RichTextParser::Parse(text);
        } else {
            rich_ = {};
            if (!text.empty()) {
                TextRun run;
                run.text = text;
                rich_.runs.push_back(std::move(run));
            }
        }
    }
    return rich_;
}

TextLayoutRequest Text::BuildRequest(float canvasScale) {
    TextLayoutRequest req;
    // A copy, because the run sizes are scaled below: scaling the cached runs would compound with
    // each call.
    req.text = rich();
    // Run sizes are in canvas units like fontSize; the request is all in output pixels.
    for (auto& run : req.text.runs)
        if (run.size > 0) run.size *= canvasScale;
    req.fontSize = fontSize * canvasScale;
    req.color = color;
    req.align = req.text.hasAlign ? req.text.align : alignment;
    req.bold = bold;
    req.outline = outlineColor;
    req.outlineWidth = outlineWidth * canvasScale;
    if (wrap) {
        float w = node()->CanvasRect().w * canvasScale;
        // The fraction is cut, so 200.7 pixels give 200; a width of 1 or less gives 0.
        req.maxWidth = w > 1 ? static_cast<int>(w) : 0;
    }
    return req;
}

Vec2 Text::PreferredSize() {
    Scene* s = scene();
    TextRasterizer* r = s && s->services() ? s->services()->text : nullptr;
    if (!r || text.empty()) return {0, 0};
    // At scale 1 output pixels equal canvas units, so the result needs no converting back.
    return r->Measure(BuildRequest(1));
}

bool Text::CanvasBounds(Rect& canvasRect) const {
    // Text may run past its box: sideways without limit, up or down by about a line.
    const Rect box = node()->VisualCanvasRect();
    const float grow = std::max(box.h, 64.f);
    canvasRect = {-1e9f, box.y - grow, 2e9f, box.h + 2 * grow};
    return true;
}

void Text::Draw(DrawContext& ctx) {
    if (text.empty() || !ctx.text || ctx.canvasScale <= 0) return;
    // The label's own colour travels in the request, so the tint holds only the state tint and the
    // fade.
    Color tint = stateTint();
    tint.a *= ctx.alpha;
    if (tint.a <= 0 || color.a <= 0) return;
    TextLayoutRequest req = BuildRequest(ctx.canvasScale);
    if (req.text.runs.empty()) return;
    PicturePtr pic = ctx.text->Render(req);
    if (!pic || pic->width() <= 0 || pic->height() <= 0) return;
    Rect box = ScreenRect(ctx);
    // A scaled label (a pulse) stretches its picture rather than laying the text out anew.
    Vec2 k = node()->VisualScale();
    float w = static_cast<float>(pic->width()) * k.x, h = static_cast<float>(pic->height()) * k.y;
    float x = box.x;
    // A box at 100, 200 wide, puts an 80 wide picture at 160; a wider picture than the box spills
    // equally on both sides.
    if (req.align == TextAlign::Center) x = box.x + (box.w - w) / 2;
    else if (req.align == TextAlign::Right) x = box.xMax() - w;
    float y = box.y;  // output pixels: y grows downwards
    if (verticalAlignment == TextVAlign::Middle) y = box.y + (box.h - h) / 2;
    else if (verticalAlignment == TextVAlign::Bottom) y = box.yMax() - h;
    ctx.renderer.DrawPicture(*pic, {x, y, w, h}, tint);
}

}  // namespace engine
