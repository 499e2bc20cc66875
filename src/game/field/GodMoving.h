#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class RoomView;

// Bobs the titan up and down in the middle of its room, in step with the game clock.
class GodMoving : public engine::Component {
public:
    static constexpr float SPEED = 0.5f;

    RoomView* roomView = nullptr;
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    engine::Vec2 topPoint;
    engine::Vec2 bottomPoint;

    void Awake() override;
    void Update(float dt) override;
    void Stop() { setEnabled(false); }
    void Resume() { setEnabled(true); }

    // 0 at the top, 1 at the bottom, for a game time in seconds.
    static float Phase(double time);

    std::string typeName() const override { return "GodMoving"; }

private:
    void ComputeEndPoints();
    bool computed_ = false;
};

}  // namespace game
