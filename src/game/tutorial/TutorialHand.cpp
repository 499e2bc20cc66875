#include "game/tutorial/TutorialHand.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/effects/EffectSpace.h"

namespace game {

engine::Routine TutorialHand::ShowAction() {
    for (;;) {
        _active = !_active;
        SetVisible(_active);
        co_await engine::WaitForSeconds{0.5f};
    }
}

void TutorialHand::SetVisible(bool visible) {
    // The picture is a child, so the hand keeps following its target while it blinks.
    for (const auto& child : node()->children()) child->SetActive(visible);
}

void TutorialHand::SetPointingDown(bool down) {
    if (image) image->sprite = down ? pointingDown : pointingUp;
    node()->editRect().pivot = down ? engine::Vec2{tipUp.x, 1 - tipUp.y} : tipUp;
    Place();
}

void TutorialHand::SetWorldPosition(engine::Vec3 world) {
    world_ = world;
    Place();
}

// The camera may move between frames (a room switch); the hand stays on its world point.
void TutorialHand::LateUpdate(float) { Place(); }

void TutorialHand::Place() {
    EffectSpace::AnchorToCorner(*node());
    node()->editRect().anchoredPosition = EffectSpace::AnchoredFor(*node(), EffectSpace::WorldToCanvas(*scene(), world_));
}

}  // namespace game
