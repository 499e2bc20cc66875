#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/utils/Timer.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace game {

class RoomView;

// Lets an ordinary cat wander inside its room in short hops with a squash and stretch.
class AnimalMoving : public engine::Component {
public:
    static constexpr int MAX_ITERATIONS = 50;
    static constexpr float kHopInterval = 3;
    // Outside every room: no destination.
    static constexpr engine::Vec2 kNoTarget{-10, -10};

    AnimalMoving();
    ~AnimalMoving() override;

    engine::Vec2 targetPoint = kNoTarget;
    RoomView* roomView = nullptr;
    float dX = 2;
    std::unique_ptr<Timer> moveTimer;
    engine::Vec3 normalScale{1, 1, 1};
    engine::Vec3 moveActionScale{0.8f, 1.2f, 1};
    float moveActionTime = 1;
    engine::Sequence scaleSequence;
    engine::Tween moveTween;

    void OnEnable() override;

    // A hop: animated where a camera sees the room, else the cat lands at once.
    void Move();
    // Ends a hop at once, as the move tween's completion would: the cat at the destination,
    // no destination left.
    void Land();
    void CreateMoveScaleAction();
    void CreateMoveAction();
    void ResetTargetPoint() { targetPoint = kNoTarget; }
    void Stop();
    void Resume();

    std::string typeName() const override { return "AnimalMoving"; }
};

}  // namespace game
