#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Keeps a window panel at its designed size where the canvas allows, and narrower or lower
// on a canvas that is not (tall phones give a narrow canvas). Children that stretch follow.
class PanelFitter : public engine::Component {
public:
    engine::Vec2 maxSize{500, 800};
    engine::Vec2 margin{16, 40};

    void Awake() override { Fit(); }
    void LateUpdate(float) override { Fit(); }
    void Fit();

    std::string typeName() const override { return "PanelFitter"; }
};

}  // namespace game
