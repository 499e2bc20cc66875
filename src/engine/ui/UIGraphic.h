#pragma once
#include "engine/core/Math.h"
#include "engine/render/Graphic.h"

namespace engine {

// Base of the drawn UI controls: adds the tint a control puts on its graphic for pressed or
// disabled looks, kept apart from the colour the game sets.
class UIGraphic : public Graphic {
public:
    UIGraphic() { raycastTarget = true; }

    // Set by the control that owns the graphic.
    const Color& stateTint() const { return stateTint_; }

    // Colour to draw with: colour, state tint and the canvas group fade.
    Color DrawColor(const DrawContext& ctx) const;
    // This node's rectangle in output pixels (y down).
    Rect ScreenRect(const DrawContext& ctx) const;
    static Rect CanvasToOutput(const Rect& canvas, const DrawContext& ctx);
    static Vec2 CanvasToOutput(Vec2 canvas, const DrawContext& ctx);

private:
    friend class Selectable;
    Color stateTint_ = Color::White();
};

}  // namespace engine
