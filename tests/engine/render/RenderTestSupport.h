#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"

namespace rendertest {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr uint32_t kBackground = 0xFF102030;

// Channels within tol of each other (blending and sampling round).
inline bool Near(uint32_t a, uint32_t b, int tol = 4) {
    // Each byte is compared by itself, alpha included: with tol 4, 0xFF0000FF and 0xFF0100FB are
    // near, as they differ by 1 and 4.
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tol) return false;
    }
    return true;
}

inline std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// The smallest UI graphic: fills its node's canvas rectangle; optionally clips its children.
class FillGraphic : public engine::Graphic {
public:
    bool clips = false;
    void Draw(engine::DrawContext& ctx) override {
        engine::Rect r = node()->CanvasRect();
        float s = ctx.canvasScale;
        engine::Color c = color;
        c.a *= ctx.alpha;
        ctx.renderer.FillRect({r.x * s, ctx.outputHeight - r.yMax() * s, r.w * s, r.h * s}, c);
    }
    bool ClipsChildren(engine::Rect& canvasRect) const override {
        if (clips) canvasRect = node()->CanvasRect();
        return clips;
    }
    // Tells the renderer where it paints, and that it paints it opaque, as images do.
    bool bounded = false;
    bool CanvasBounds(engine::Rect& canvasRect) const override {
        if (bounded) canvasRect = node()->CanvasRect();
        return bounded;
    }
    bool OpaqueCanvasRect(engine::Rect& canvasRect) const override {
        if (!bounded || color.a < 1) return false;
        canvasRect = node()->CanvasRect();
        return true;
    }
};

}  // namespace rendertest
