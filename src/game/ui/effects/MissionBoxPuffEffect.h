#pragma once
#include <string>

#include "game/ui/effects/PuffEffect.h"

namespace game {

// The puff of a mission box opening.
class MissionBoxPuffEffect : public PuffEffect {
public:
    std::string animationName = "poof";

    PoolObject poolKind() const override { return PoolObject::MISSION_BOX_EFFECT; }
    std::string typeName() const override { return "MissionBoxPuffEffect"; }

protected:
    std::string ChooseAnimation() override { return animationName; }
};

}  // namespace game
