#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

// One vertex of textured geometry, in output pixels (y down), with texture coordinates 0..1.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// Border widths of a 9-slice picture: left, top, right, bottom.
struct SliceEdges {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SliceEdges&) const = default;
};

// The drawing server the scene talks to. Coordinates are output pixels, origin top-left, y
// down. Pictures are tinted by a colour (multiplied, alpha included).
class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the output in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Draws part of a picture (src in picture pixels; empty = whole) into dst, rotated by
    // degrees (counter-clockwise on screen) about dst's centre.
    virtual void DrawPicture(const Picture& picture, Rect dst, Color tint, float rotationDegrees = 0,
                             bool flipX = false, bool flipY = false, Rect src = {}) = 0;
    // Triangles; picture may be null for flat colour.
    virtual void DrawGeometry(const Picture* picture, const std::vector<Vertex>& vertices,
                              const std::vector<int>& indices) = 0;
    // A 9-slice picture filling dst: its corners (source, in picture pixels) drawn at the
    // drawn sizes (output pixels), its edges and middle stretched between them. The default
    // draws the nine parts as triangles.
    virtual void DrawSliced(const Picture& picture, Rect dst, SliceEdges source, SliceEdges drawn, Color tint);
    virtual void FillRect(Rect dst, Color color) = 0;
    // Clipping rectangles nest: each is intersected with the one outside it.
    virtual void PushClip(Rect clip) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

    // Writes the last finished frame as a PNG; false with a log line on failure.
    virtual bool SavePng(const std::string& path) = 0;
    // Reads one pixel of the last finished frame as 0xAARRGGBB.
    virtual uint32_t ReadPixel(int x, int y) = 0;

    // Number of draw calls in the last frame (for benchmarks).
    virtual int drawCalls() const = 0;
};

}  // namespace engine
