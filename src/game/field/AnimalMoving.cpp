#include "game/field/AnimalMoving.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/field/RoomView.h"

namespace game {

AnimalMoving::AnimalMoving() = default;
AnimalMoving::~AnimalMoving() = default;

void AnimalMoving::OnEnable() {
    if (!moveTimer) moveTimer = std::make_unique<Timer>(*this, kHopInterval, false, [this] { Move(); });
}

void AnimalMoving::Move() {
    if (!roomView) return;
    const Rectangle& bounds = roomView->bounds;
    const engine::Vec3 at = node()->position();
    engine::Random& random = scene()->random();
    int attempts = 0;
    // The unset target is out of bounds, so a fresh hop draws at least once; from x = 1 with dX =
    // 2 the draw lies between -1 and 3. The 50th draw is replaced by the room's centre.
    while (!bounds.InRect(targetPoint)) {
        const float x = random.Range(at.x - dX, at.x + dX);
        const float y = random.Range(at.y - dX, at.y + dX);
        targetPoint = {x, y};
        if (++attempts >= MAX_ITERATIONS) targetPoint = bounds.Center();
    }
    if (roomView->IsSeen()) {
        CreateMoveScaleAction();
        CreateMoveAction();
    } else {
        Land();
    }
}

void AnimalMoving::Land() {
    // The move tween's last step, through the same world write, so the cat stands on the very
    // bits a watched hop ends on; the scale is left alone, since a squash ends where it began.
    moveTween.Kill();
    node()->setPosition({targetPoint.x, targetPoint.y, 0});
    ResetTargetPoint();
}

void AnimalMoving::CreateMoveScaleAction() {
    scaleSequence.Kill();
    scaleSequence = engine::Tweens::MakeSequence(*scene());
    scaleSequence.Append(engine::Tweens::Scale(node(), moveActionScale, moveActionTime * 0.5f))
        .Append(engine::Tweens::Scale(node(), normalScale, moveActionTime * 0.5f));
}

void AnimalMoving::CreateMoveAction() {
    moveTween.Kill();
    moveTween = engine::Tweens::Move(node(), {targetPoint.x, targetPoint.y, 0}, moveActionTime);
    // Without this reset the next Move would find the old target still in bounds and skip the
    // draw, sending the cat to where it already stands.
    moveTween.OnComplete([this] { ResetTargetPoint(); });
}

void AnimalMoving::Stop() {
    setEnabled(false);
    // Stop can cut a squash off halfway, so the normal scale is put back by hand.
    node()->setLocalScale(normalScale);
    scaleSequence.Kill();
    moveTween.Kill();
    ResetTargetPoint();
}

void AnimalMoving::Resume() { setEnabled(true); }

}  // namespace game
