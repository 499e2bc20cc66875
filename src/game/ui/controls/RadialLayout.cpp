#include "game/ui/controls/RadialLayout.h"

#include <cmath>

#include "engine/core/Node.h"

namespace game {

void RadialLayout::OnEnable() { CalculateRadial(); }

void RadialLayout::CalculateRadial() {
    driven_.clear();
    int n = node()->childCount();
    if (n == 0) return;
    // A single child needs no spread (and must not divide by zero).
    float step = n > 1 ? (MaxAngle - MinAngle) / static_cast<float>(n - 1) : 0.f;
    float angle = StartAngle;
    constexpr float kDegToRad = 3.14159265358979f / 180.f;
    for (int i = 0; i < n; ++i) {
        engine::Node* child = node()->child(i);
        if (!child->isUI()) continue;
        driven_.push_back(child);
        float r = angle * kDegToRad;
        engine::Vec2 at{std::cos(r) * fDistance, std::sin(r) * fDistance};
        engine::RectTransform& rect = child->rect();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = at;
        child->setLocalPosition({at.x, at.y, 0});
        angle += step;
    }
}

}  // namespace game
