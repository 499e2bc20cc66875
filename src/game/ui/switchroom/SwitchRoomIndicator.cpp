#include "game/ui/switchroom/SwitchRoomIndicator.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"

namespace game {

void SwitchRoomIndicator::MoveTo(engine::Node& target, float speed) {
    engine::Tweens::KillAll(node());
    const float y = target.rect().anchoredPosition.y;
    if (speed <= 0) {
        node()->editRect().anchoredPosition.y = y;
        return;
    }
    engine::Tweens::AnchorPosY(node(), y, speed);
}

}  // namespace game
