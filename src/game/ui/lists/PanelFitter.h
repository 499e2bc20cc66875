#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace game {

// Keeps a window's panel inside the canvas: at most `maxSize`, and never wider or taller than
// the canvas less `margin` on each side, so a narrow phone shows the whole panel and a wide
// screen does not stretch it. Children laid out against the panel's edges follow it.
class PanelFitter : public engine::Component {
public:
    engine::Vec2 maxSize{500, 860};
    engine::Vec2 margin{10, 40};
    // When set, the panel is only as tall as these rows need (plus `chrome`, the panel's
    // height around its list), between `minHeight` and the largest size.
    engine::Node* fitRows = nullptr;
    float chrome = 0;
    float minHeight = 320;

    void Awake() override { Fit(); }
    // A window is filled before it is shown: lay the rows out now so the first frame is right.
    void OnEnable() override;
    void LateUpdate(float) override { Fit(); }
    void Fit();

    std::string typeName() const override { return "PanelFitter"; }
};

}  // namespace game
