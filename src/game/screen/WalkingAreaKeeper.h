#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/screen/MainScreen.h"

namespace game {

class CameraController;

// Keeps the rooms' walking areas inside the part of the screen the main screen leaves free,
// also when the screen moves after start-up (the bottom row lifted above a banner).
class WalkingAreaKeeper : public engine::Component {
public:
    CameraController* camera = nullptr;

    const MainScreen& screen() const { return screen_; }
    // The nodes are taken once here rather than compared each frame.
    void setScreen(const MainScreen& screen);

    void Start() override { Apply(); }
    void LateUpdate(float) override { Apply(); }
    // Works the free area out again only when a rectangle, the canvas, the screen's nodes or
    // the camera's area changed since the last time.
    void Apply();

    std::string typeName() const override { return "WalkingAreaKeeper"; }

private:
    bool Unchanged();
    // The screen nodes the area is worked out from, bottom row aside.
    std::array<const engine::Node*, 6> FixedNodes() const;
    // Every node FieldArea measures, in a fixed order.
    void NodesOf(std::vector<const engine::Node*>& out) const;
    unsigned long long RectStamp() const;

    MainScreen screen_;
    bool kept_ = false;
    unsigned long long rectClock_ = 0;
    unsigned long long rectStamp_ = 0;
    engine::Vec2 canvas_{};
    const CameraController* appliedTo_ = nullptr;
    engine::Rect applied_{};
    std::vector<const engine::Node*> nodes_;
};

}  // namespace game
