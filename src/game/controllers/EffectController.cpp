#include "game/controllers/EffectController.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/data/AchieveData.h"
#include "game/data/AnimalData.h"
#include "game/pool/Pool.h"
#include "game/ui/effects/AchieveFx.h"
#include "game/ui/effects/BoxPuffEffect.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/FlyCat.h"
#include "game/ui/effects/MissionBoxPuffEffect.h"
#include "game/ui/effects/PuffFx.h"
#include "game/ui/effects/RewardEffect.h"

namespace game {

template <class T>
T* EffectController::Take(int kind) {
    try {
        return scene()->Singleton<Pool>().Alloc<T>(static_cast<PoolObject>(kind));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("EffectController: effect skipped: ") + e.what());
        return nullptr;
    }
}

void EffectController::PlaceOnLayer(engine::Node& effect) {
    if (_effectTransform)
        effect.SetParent(_effectTransform);
    else
        engine::Log::Warning("EffectController: no effect layer; \"" + effect.name() + "\" flies on its own");
    // Comes after the parent change, because the place among siblings counts within the new
    // parent.
    effect.SetAsLastSibling();
}

// An empty std::function throws when called, so an unset lookup gives a null picture instead.
engine::PicturePtr EffectController::Picture(const std::string& name) const {
    return pictures ? pictures(name) : nullptr;
}

void EffectController::ExecutePuff(engine::Vec2 position) {
    if (auto* fx = Take<PuffFx>(static_cast<int>(PoolObject::POOF_EFFECT))) fx->Execute(position);
}

void EffectController::ExecuteBoxPuff(engine::Vec2 position) {
    if (auto* fx = Take<BoxPuffEffect>(static_cast<int>(PoolObject::BOX_EFFECT))) fx->Execute(position);
}

void EffectController::ExecuteMissionBoxPuff(engine::Vec3 position) {
    if (auto* fx = Take<MissionBoxPuffEffect>(static_cast<int>(PoolObject::MISSION_BOX_EFFECT)))
        fx->Execute(position.xy());
}

// The target button is found before anything is taken from the pool. The other way round, a
// missing button would leave an effect taken out but never executed.
void EffectController::ExecuteFlyCat(engine::Vec2 from, const AnimalData& animalData) {
    engine::Node* button = switchRoomPanel ? switchRoomPanel(animalData.roomIndex) : nullptr;
    if (!button) {
        engine::Log::Warning("EffectController: no room button " + std::to_string(animalData.roomIndex) +
                             " for the flying cat");
        return;
    }
    auto* fx = Take<FlyCat>(static_cast<int>(PoolObject::FLY_CAT));
    if (!fx) return;
    PlaceOnLayer(*fx->node());
    fx->Execute(from, EffectSpace::CanvasPoint(*button), Picture(animalData.gameSprite));
}

void EffectController::ExecuteRewardEffect(int type, double count) {
    engine::Vec2 from = _effectTransform ? EffectSpace::CanvasPoint(*_effectTransform) : scene()->canvasSize() * 0.5f;
    engine::Vec2 to = from;
    if ((type == RewardEffect::COINS || type == RewardEffect::GEMS) && rewardTargets[static_cast<size_t>(type)])
        to = EffectSpace::CanvasPoint(*rewardTargets[static_cast<size_t>(type)]);
    FlyReward(type, count, from, to);
}

void EffectController::ExecuteRewardEffect(int type, double count, const engine::Node& from) {
    const engine::Vec2 start = EffectSpace::CanvasPoint(from);
    engine::Vec2 to = start;
    if ((type == RewardEffect::COINS || type == RewardEffect::GEMS) && rewardTargets[static_cast<size_t>(type)])
        to = EffectSpace::CanvasPoint(*rewardTargets[static_cast<size_t>(type)]);
    FlyReward(type, count, start, to);
}

void EffectController::FlyReward(int type, double count, engine::Vec2 from, engine::Vec2 to) {
    auto* fx = Take<RewardEffect>(static_cast<int>(PoolObject::REWARD_EFFECT));
    if (!fx) return;
    PlaceOnLayer(*fx->node());
    fx->Execute(from, to, type, count);
}

void EffectController::ExecuteRewardBox() { ExecuteRewardEffect(RewardEffect::BOX, 0); }

void EffectController::ExecuteBoughtBox(const AnimalData& animalData, const engine::Node* row) {
    const bool onScreen = !shownRoom || shownRoom() == animalData.roomIndex;
    engine::Node* button = onScreen || !switchRoomPanel ? nullptr : switchRoomPanel(animalData.roomIndex);
    if (!button) {
        ExecuteRewardBox();
        return;
    }
    const engine::Vec2 from = row ? EffectSpace::CanvasPoint(*row)
                                  : _effectTransform ? EffectSpace::CanvasPoint(*_effectTransform)
                                                     : scene()->canvasSize() * 0.5f;
    FlyReward(RewardEffect::BOX, 0, from, EffectSpace::CanvasPoint(*button));
}

void EffectController::ExecuteAchievement(engine::Vec3 from, engine::Vec2 to, const AchieveData& achieveData) {
    auto* fx = Take<AchieveFx>(static_cast<int>(PoolObject::ACHIEVE_EFFECT));
    if (!fx) return;
    PlaceOnLayer(*fx->node());
    fx->Execute(from, to, achieveData, Picture(achieveData.uiSprite));
}

// The node's canvas point is taken once, at the call, and handed to the overload above.
void EffectController::ExecuteAchievement(engine::Vec3 from, const engine::Node& to, const AchieveData& achieveData) {
    ExecuteAchievement(from, EffectSpace::CanvasPoint(to), achieveData);
}

}  // namespace game
