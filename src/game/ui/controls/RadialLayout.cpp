#include "game/ui/controls/RadialLayout.h"

#include <cmath>
#include <cstring>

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
        // Written only when it differs (bit for bit): rect() counts as a change of the layout.
        engine::RectTransform want = child->rectOrNull() ? *child->rectOrNull() : engine::RectTransform{};
        want.anchorMin = want.anchorMax = want.pivot = {0.5f, 0.5f};
        want.anchoredPosition = at;
        if (!child->rectOrNull() || std::memcmp(&want, child->rectOrNull(), sizeof want) != 0) child->editRect() = want;
        child->setLocalPosition({at.x, at.y, 0});
        angle += step;
    }
}

}  // namespace game
