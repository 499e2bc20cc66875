#pragma once
#include "engine/core/Math.h"

namespace engine {

// Layout rectangle of a UI node, in canvas units (y up, origin bottom-left), relative to the
// parent's rectangle: anchors are fractions of the parent, the pivot a fraction of this
// rectangle, anchoredPosition the pivot's offset from the anchor reference point.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // This rectangle inside a parent rectangle.
    Rect Resolve(const Rect& parent) const {
        float ax0 = parent.x + parent.w * anchorMin.x;
        float ay0 = parent.y + parent.h * anchorMin.y;
        float ax1 = parent.x + parent.w * anchorMax.x;
        float ay1 = parent.y + parent.h * anchorMax.y;
        float w = (ax1 - ax0) + sizeDelta.x;
        float h = (ay1 - ay0) + sizeDelta.y;
        // Reference point: the anchor box interpolated at the pivot.
        float rx = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
        float ry = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
        return {rx - w * pivot.x, ry - h * pivot.y, w, h};
    }

    // Fixed size, anchored at one point of the parent.
    static RectTransform At(Vec2 anchor, Vec2 size, Vec2 position = {0, 0}, Vec2 pivot = {0.5f, 0.5f}) {
        RectTransform r;
        r.anchorMin = r.anchorMax = anchor;
        r.sizeDelta = size;
        r.anchoredPosition = position;
        r.pivot = pivot;
        return r;
    }
    // Fills the parent, inset by margins.
    static RectTransform Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        RectTransform r;
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = {-(left + right), -(bottom + top)};
        r.anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
        return r;
    }
};

}  // namespace engine
