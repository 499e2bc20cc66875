/*
 * Draws a text as a picture centred on its node, rasterized at the size the camera's current scale
 * asks for and then placed in screen coordinates.
 */
#include "game/field/WorldLabel.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"

namespace game {

void WorldLabel::Draw(engine::DrawContext& ctx) {
    if (text.empty() || !ctx.text || !ctx.camera) return;
    engine::Color tint = color;
    tint.a *= ctx.alpha;
    if (tint.a <= 0) return;
    const float ppu = ctx.camera->pixelsPerUnit();
    engine::TextLayoutRequest request;
    engine::TextRun run;
    run.text = text;
    request.text.runs.push_back(std::move(run));
    // At 100 pixels per unit a fontSize of 0.6 asks for 60, so a zoom changes the raster size
    // itself.
    request.fontSize = fontSize * ppu;
    // White, because the label's colour and fade come in later as the tint of DrawPicture.
    request.color = engine::Color::White();
    request.bold = bold;
    request.outline = outlineColor;
    request.outlineWidth = outlineWidth * ppu;
    engine::PicturePtr picture = ctx.text->Render(request);
    if (!picture) return;
    const engine::Vec2 c = ctx.camera->WorldToScreen(node()->position());
    const float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
    ctx.renderer.DrawPicture(*picture, {c.x - w / 2, c.y - h / 2, w, h}, tint);
}

}  // namespace game
