#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

// Brings the delivery bubble to life from its fill alone: the box inside starts to jiggle as
// the fill nears full, and the bubble pops when it empties (a box has just gone out).
class DeliveryBubble : public engine::Component {
public:
    engine::Image* fill = nullptr;
    engine::Node* icon = nullptr;
    // The bubble stands on the bottom row: when the row is lifted (above a banner), so is it.
    engine::Node* liftWith = nullptr;
    float baseY = 0;

    // Fill from which the box jiggles.
    static constexpr float EAGER_FILL = 0.8f;
    static constexpr float POP_TIME = 0.3f;

    void LateUpdate(float dt) override;

    std::string typeName() const override { return "DeliveryBubble"; }

private:
    float lastFill_ = 0;
    float clock_ = 0;
    float popLeft_ = 0;
};

}  // namespace game
