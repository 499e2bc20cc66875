#pragma once
#include <string>

#include "game/ui/effects/PuffEffect.h"

namespace game {

// The puff of an ordinary box opening.
class BoxPuffEffect : public PuffEffect {
public:
    std::string animationName = "poof_b1";

    PoolObject poolKind() const override { return PoolObject::BOX_EFFECT; }
    std::string typeName() const override { return "BoxPuffEffect"; }

protected:
    std::string ChooseAnimation() override { return animationName; }
};

}  // namespace game
