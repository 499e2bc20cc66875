#include "game/field/GodMoving.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/field/RoomView.h"

namespace game {

void GodMoving::Awake() { _spriteRenderer = node()->GetComponent<engine::SpriteRenderer>(); }

float GodMoving::Phase(double time) {
    // Ping-pong between 0 and 1.
    const double t = std::fmod(time * SPEED, 2.0);
    return static_cast<float>(t <= 1.0 ? t : 2.0 - t);
}

void GodMoving::ComputeEndPoints() {
    if (!_spriteRenderer) _spriteRenderer = node()->GetComponent<engine::SpriteRenderer>();
    const Rectangle& bounds = roomView->bounds;
    // The resting size: the titan may still be scaling in when it first moves.
    const float halfHeight = _spriteRenderer ? _spriteRenderer->localSize().y * 0.5f : 0.f;
    topPoint = {bounds.Center().x, bounds.MaxY() - 0.5f * halfHeight};
    bottomPoint = {bounds.Center().x, bounds.MinY() + halfHeight};
    computed_ = true;
}

void GodMoving::Update(float) {
    // The bob follows the global clock: unseen, the titan is simply placed again in the
    // first frame its room shows.
    if (!roomView || !roomView->IsSeen()) return;
    if (!computed_) ComputeEndPoints();
    const float t = Phase(scene()->time().time());
    const engine::Vec2 p = topPoint + (bottomPoint - topPoint) * t;
    node()->setPosition({p.x, p.y, 0});
}

}  // namespace game
