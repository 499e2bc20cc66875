#include "game/ui/effects/RewardEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pool/Pool.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/utils/GameUtils.h"

namespace game {

void RewardEffect::Execute(engine::Vec2 from, engine::Vec2 to, int type, double count) {
    engine::Node* self = node();
    if (image) {
        if (type >= 0 && type < static_cast<int>(sprites.size())) {
            image->sprite = sprites[static_cast<size_t>(type)];
        } else {
            engine::Log::Warning("RewardEffect: no picture for reward type " + std::to_string(type));
            image->sprite = nullptr;
        }
    }
    self->setLocalScale({2, 2, 1});
    if (label) label->text = count != 0 ? "+ " + GameUtils::FormatPrice(count, true) : std::string();

    EffectSpace::AnchorToCorner(*self);
    self->editRect().anchoredPosition = EffectSpace::AnchoredFor(*self, from);
    engine::Scene& s = *scene();
    engine::Tweens::AnchorPos(self, EffectSpace::AnchoredFor(*self, to), DURATION).SetEase(engine::Ease::OutCirc);
    engine::Tweens::Scale(self, 0.1f, DURATION)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([self, &s] { s.Singleton<Pool>().Free(PoolObject::REWARD_EFFECT, self); });
}

void RewardEffect::Reset() { engine::Tweens::KillAll(node()); }

}  // namespace game
