#pragma once
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

class Pool;

// Templates of the pooled effects. Field effects (puffs, pop-ups) are world nodes; the flying
// cat, reward and achievement effects are UI nodes that the effect controller moves onto its
// effect layer.
class EffectPrefabs {
public:
    static constexpr int PUFF_SORTING_ORDER = 500;

    static engine::Prefab Puff(PictureLookup pictures);
    static engine::Prefab BoxPuff(PictureLookup pictures);
    static engine::Prefab MissionBoxPuff(PictureLookup pictures);
    static engine::Prefab FlyCat();
    static engine::Prefab Reward(PictureLookup pictures);
    static engine::Prefab Achieve(PictureLookup pictures);
    static engine::Prefab PopUp(PictureLookup pictures);

    // Gives the pool the templates of the seven effect kinds (their records must exist).
    static void RegisterAll(Pool& pool, const PictureLookup& pictures);

    // A one-shot burst from the art library's frames of `name`, over `seconds`.
    static engine::AnimationClip BurstClip(const std::string& name, const PictureLookup& pictures, float seconds);
};

}  // namespace game
