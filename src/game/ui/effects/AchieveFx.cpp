#include "game/ui/effects/AchieveFx.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/data/AchieveData.h"
#include "game/pool/Pool.h"
#include "game/ui/effects/EffectSpace.h"

namespace game {

void AchieveFx::Execute(engine::Vec3 from, engine::Vec2 to, const AchieveData& achieveData, engine::PicturePtr icon) {
    engine::Node* self = node();
    if (image) image->sprite = std::move(icon);
    if (backImage) backImage->color = achieveData.AchieveColor();
    self->setLocalScale(0);
    EffectSpace::AnchorToCorner(*self);
    engine::Scene& s = *scene();
    self->editRect().anchoredPosition = EffectSpace::AnchoredFor(*self, EffectSpace::WorldToCanvas(s, from));

    engine::Tweens::MakeSequence(s)
        .Append(engine::Tweens::Scale(self, 1.f, GROW_TIME).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::AnchorPos(self, EffectSpace::AnchoredFor(*self, to), FLY_TIME)
                    .SetEase(engine::Ease::OutCubic))
        .Join(engine::Tweens::Scale(self, 0.1f, FLY_TIME).SetEase(engine::Ease::InOutSine))
        .SetTarget(self)
        .OnComplete([self, &s] { s.Singleton<Pool>().Free(PoolObject::ACHIEVE_EFFECT, self); });
}

void AchieveFx::Reset() {
    engine::Tweens::KillAll(node());
    // A finished flight leaves the node at a scale of 0.1.
    node()->setLocalScale(1);
}

}  // namespace game
