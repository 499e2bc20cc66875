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

// Anything drawn with a colour: world sprites and UI images and labels.
// World graphics (on non-UI nodes) are drawn by sortingOrder, then z (larger z further back),
// then scene order; UI graphics after them, in hierarchy order (later siblings on top).
class Graphic : public Component {
public:
    // A component woken whenever the order is written (for a sprite also its picture or size),
    // so that one that depends on them can sleep meanwhile. One per graphic; null for none.
    void setWatcher(Component* watcher) { watcher_ = watcher; }
    Component* watcher() const { return watcher_; }

protected:
    Component* watcher_ = nullptr;

public:
    // Read as an int; a write wakes the watcher.
    class Order_ {
    public:
        explicit Order_(Component* const* watcher) : watcher_(watcher) {}
        Order_(const Order_&) = delete;
        Order_& operator=(const Order_& other) { return *this = other.value_; }
        Order_& operator=(int value) {
            value_ = value;
            if (*watcher_) (*watcher_)->Wake();
            return *this;
        }
        operator int() const { return value_; }

    private:
        Component* const* watcher_;
        int value_ = 0;
    };

    Color color = Color::White();
    Order_ sortingOrder{&watcher_};
    // UI only: whether pointer hits stop at this graphic.
    bool raycastTarget = false;

    virtual void Draw(DrawContext& ctx) = 0;
    // UI only: a graphic that clips its node's subtree (a mask) returns true and the clipping
    // rectangle in canvas units.
    virtual bool ClipsChildren(Rect& /*canvasRect*/) const { return false; }
    // World only: the world rectangle the graphic covers, so the renderer can skip it when it
    // is out of view. False means "unknown, always draw".
    virtual bool WorldBounds(Rect& /*worldRect*/) const { return false; }
};

}  // namespace engine
