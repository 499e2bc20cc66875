#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Node;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Base of the components that place their node's children. A layout runs once a frame, after
// the updates (nested layouts run with the outermost one, innermost first, so the sizes they
// set are seen by their parents), and on demand through ForceRebuild. Enabling one does not
// lay out at once, so its settings can be filled in first.
// The steps run in the order CalculateLayoutInputHorizontal, SetLayoutHorizontal,
// CalculateLayoutInputVertical, SetLayoutVertical; a layout overrides the ones it needs.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    void Rebuild();
    // Brings every layout in the subtree up to date now, innermost first.
    static void ForceRebuild(Node& root);

    void LateUpdate(float) override;

protected:
    static float HorizontalFraction(TextAnchor a);  // 0 left, 0.5 centre, 1 right
    static float VerticalFraction(TextAnchor a);    // 0 top, 0.5 middle, 1 bottom
    // Places a child by its top-left corner inside this node's rectangle (offsets from the
    // top-left, in canvas units) with a given size.
    static void PlaceChild(Node& child, float left, float top, float width, float height);
    // Sets this node's size along one axis, whatever its anchors.
    void SetOwnSize(bool vertical, float size);
};

}  // namespace engine
