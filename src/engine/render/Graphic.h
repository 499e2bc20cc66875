#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class TextRasterizer;
class Camera;

// What a Graphic needs to draw itself.
struct DrawContext {
    Renderer& renderer;
    TextRasterizer* text;   // null when no text backend exists
    const Camera* camera;   // world-space graphics
    float canvasScale;      // output pixels per canvas unit
    float outputHeight;     // output pixels, to flip canvas y (up) to screen y (down)
    float alpha = 1;        // multiplied into colours (canvas groups)
};

// Where a world graphic stands in the drawing order: by order, then depth (larger further back).
struct DrawKey {
    int order = 0;
    float depth = 0;
};

// Anything drawn with a colour: world sprites and UI images and labels.
// World graphics (on non-UI nodes) are drawn by their SortKey (sortingOrder, then z), then
// scene order; UI graphics after them, in hierarchy order (later siblings on top).
class Graphic : public Component {
public:
    Color color = Color::White();
    int sortingOrder = 0;
    // UI only: whether pointer hits stop at this graphic.
    bool raycastTarget = false;

    virtual void Draw(DrawContext& ctx) = 0;
    // UI only: a graphic that clips its node's subtree (a mask) returns true and the clipping
    // rectangle in canvas units.
    virtual bool ClipsChildren(Rect& /*canvasRect*/) const { return false; }
    // World only: the world rectangle the graphic covers, so the renderer can skip it when it
    // is out of view. False means "unknown, always draw".
    virtual bool WorldBounds(Rect& /*worldRect*/) const { return false; }
    // UI only: the canvas rectangle outside which the graphic paints nothing (false: not
    // known), so that one wholly outside its mask is not drawn.
    virtual bool CanvasBounds(Rect& /*canvasRect*/) const { return false; }
    // UI only: a canvas rectangle the graphic paints wholly opaque (false: none), so that what
    // lies under one covering the screen is not drawn.
    virtual bool OpaqueCanvasRect(Rect& /*canvasRect*/) const { return false; }
    // World only: the key the renderer sorts by, worked out when it collects the frame's
    // graphics (input asks the same, so what is drawn on top is what a press reaches).
    virtual DrawKey SortKey() const;
};

}  // namespace engine
