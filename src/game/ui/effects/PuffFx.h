#pragma once
#include <string>
#include <vector>

#include "game/ui/effects/PuffEffect.h"

namespace game {

// The merge puff: one of two animations at random.
class PuffFx : public PuffEffect {
public:
    std::vector<std::string> _animations{"poof1", "poof2"};

    PoolObject poolKind() const override { return PoolObject::POOF_EFFECT; }
    std::string typeName() const override { return "PuffFx"; }

protected:
    std::string ChooseAnimation() override;
};

}  // namespace game
