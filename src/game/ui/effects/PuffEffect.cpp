#include "game/ui/effects/PuffEffect.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/pool/Pool.h"

namespace game {

engine::AnimationPlayer* PuffEffect::player() {
    if (!_puffAnimation && node()) _puffAnimation = node()->GetComponentInChildren<engine::AnimationPlayer>(true);
    return _puffAnimation;
}

void PuffEffect::Execute(engine::Vec2 position) {
    node()->SetActive(true);
    node()->setPosition({position.x, position.y, 0});
    engine::AnimationPlayer* animation = player();
    // Connects here if enabling did not; the listened_ check keeps a second connection from
    // freeing the node twice.
    if (animation && !listened_) OnEnable();
    // Without its animation the puff would never end and never come back to the pool.
    if (!animation || !animation->Play(0, ChooseAnimation(), false)) {
        engine::Log::Warning("Puff \"" + node()->name() + "\" cannot play; returned at once");
        OnAnimationComplete();
    }
}

void PuffEffect::OnEnable() {
    if (engine::AnimationPlayer* animation = player()) {
        listened_ = animation;
        animation->onComplete.Connect([this](const std::string&) { OnAnimationComplete(); }, this);
    }
}

void PuffEffect::OnDisable() {
    // Disconnects from the player that was connected, even if _puffAnimation has since changed.
    if (listened_) listened_->onComplete.DisconnectOwner(this);
    listened_ = nullptr;
}

void PuffEffect::OnAnimationComplete() { scene()->Singleton<Pool>().Free(poolKind(), node()); }

}  // namespace game
