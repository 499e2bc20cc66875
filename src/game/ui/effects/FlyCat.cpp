#include "game/ui/effects/FlyCat.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/pool/Pool.h"
#include "game/ui/effects/EffectSpace.h"

namespace game {

void FlyCat::Execute(engine::Vec2 from, engine::Vec2 to, engine::PicturePtr sprite) {
    engine::Node* self = node();
    if (!image) image = self->GetComponentInChildren<engine::Image>(true);
    if (image) image->sprite = std::move(sprite);
    EffectSpace::AnchorToCorner(*self);
    engine::Scene& s = *scene();
    self->editRect().anchoredPosition = EffectSpace::AnchoredFor(*self, EffectSpace::WorldToCanvas(s, {from.x, from.y, 0}));
    engine::Tweens::AnchorPos(self, EffectSpace::AnchoredFor(*self, to), DURATION).SetEase(engine::Ease::OutCirc);
    engine::Tweens::Scale(self, END_SCALE, DURATION)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, &s] { s.Singleton<Pool>().Free(PoolObject::FLY_CAT, self); });
}

void FlyCat::Reset() {
    engine::Tweens::KillAll(node());
    // The flight leaves the scale at END_SCALE, so it is put back here.
    node()->setLocalScale(1);
}

}  // namespace game
