#include "game/screen/DeliveryBubble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace game {

void DeliveryBubble::LateUpdate(float dt) {
    if (liftWith) {
        // Read through rectOrNull: rect() counts as a change of the layout.
        const auto row = liftWith->isUI() ? *liftWith->rectOrNull() : liftWith->editRect();
        const float y = baseY + row.anchoredPosition.y;
        if (!node()->isUI() || node()->rectOrNull()->anchoredPosition.y != y) node()->editRect().anchoredPosition.y = y;
    }
    if (!fill) return;
    const float amount = engine::Clamp01(fill->fillAmount);
    clock_ += dt;
    // fmod leaves a clock inside the bound as it is: only the rare wrap needs it.
    if (!(std::fabs(clock_) < 1000.f)) clock_ = std::fmod(clock_, 1000.f);
    // A sharp drop means the countdown started over: a box went out (or the room filled up).
    if (lastFill_ - amount > 0.5f) popLeft_ = POP_TIME;
    lastFill_ = amount;

    float scale = 1;
    if (popLeft_ > 0) {
        popLeft_ = std::max(0.f, popLeft_ - dt);
        scale += 0.16f * std::sin(3.14159265f * (1 - popLeft_ / POP_TIME));
    }
    node()->setLocalScale(scale);

    if (icon) {
        float eager = amount > EAGER_FILL ? (amount - EAGER_FILL) / (1 - EAGER_FILL) : 0;
        // At rest the jiggle is exactly 1 whatever the sine says.
        float s = eager == 0 ? 1.f : 1 + 0.07f * eager * std::sin(clock_ * 16);
        icon->setLocalScale(engine::Vec3{s, 2 - s, 1});
    }
}

}  // namespace game
