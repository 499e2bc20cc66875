#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data/PoolObject.h"

namespace engine {
class AnimationPlayer;
}

namespace game {

// A one-shot animation on the field that goes back to the pool when its animation ends.
class PuffEffect : public engine::Component {
public:
    engine::AnimationPlayer* _puffAnimation = nullptr;

    void Execute(engine::Vec2 position);

    void OnEnable() override;
    void OnDisable() override;

    virtual PoolObject poolKind() const = 0;

protected:
    virtual std::string ChooseAnimation() = 0;

private:
    engine::AnimationPlayer* player();
    void OnAnimationComplete();
    engine::AnimationPlayer* listened_ = nullptr;
};

}  // namespace game
