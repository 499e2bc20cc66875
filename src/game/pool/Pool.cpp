/*
 * Hands out reusable nodes by kind and takes them back, keeping one PoolStack per kind under the
 * enum's integer value. The stacks are built once, at Start or at the first take or Free,
 * whichever comes first. Each stack copies its record, so templates have to be registered before
 * that moment. Alloc and Hold both take through TakeIdle; a shown copy returns through Free, which
 * resets and hides it, while a held one returns through GiveBack, which only pushes it.
 */
#include "game/pool/Pool.h"

#include <array>
#include <functional>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "game/pool/IPoolable.h"

namespace game {

Pool::Pool() {
    // Other components take objects in their own Start.
    setExecutionOrder(-900);
}

std::string Pool::KindName(PoolObject poolObject) {
    static constexpr std::array<const char*, kPoolObjectCount> kNames = {
        "ANIMAL", "BOX", "POPUP", "GOD", "PEDIA_CELL", "FLY_CAT", "SHOP_CELL", "UPGRADE_CELL",
        "ACHIEVE_CELL", "POOF_EFFECT", "BOX_EFFECT", "ACHIEVE_EFFECT", "REWARD_EFFECT",
        "MISSION_BOX_EFFECT",
    };
    int index = static_cast<int>(poolObject);
    if (index >= 0 && index < kPoolObjectCount) return kNames[static_cast<size_t>(index)];
    return std::to_string(index);
}

void Pool::RegisterPrefab(PoolObject kind, engine::Prefab prefab) {
    for (auto& data : objectForPool) {
        if (data.poolObject == kind) {
            data.objectTemplate = std::move(prefab);
            return;
        }
    }
    engine::Log::Warning("Pool: a template was given for " + KindName(kind) + ", which has no pool record");
}

void Pool::Start() { Fill(); }

void Pool::Fill() {
    if (_filled) return;
    _filled = true;
    pools.clear();
    for (const auto& data : objectForPool) {
        int key = static_cast<int>(data.poolObject);
        // The first record of a kind wins, so its count and template are the ones used.
        if (pools.count(key)) {
            engine::Log::Error("Pool: a second record for " + KindName(data.poolObject) + " is ignored");
            continue;
        }
        if (!data.objectTemplate)
            engine::Log::Error("Pool: no template for " + KindName(data.poolObject) + "; its copies will be empty");
        pools.emplace(key, std::make_unique<PoolStack>(data, node()));
    }
}

engine::Node* Pool::Alloc(PoolObject poolObject) {
    engine::Node* copy = TakeIdle(poolObject);
    copy->SetActive(true);
    return copy;
}

engine::Node* Pool::TakeIdle(PoolObject poolObject) {
    // A component may ask in a Start that runs before ours.
    Fill();
    auto it = pools.find(static_cast<int>(poolObject));
    if (it == pools.end()) throw std::out_of_range("Pool: no record for kind " + KindName(poolObject));
    return it->second->Pop();
}

void Pool::GiveBack(PoolObject poolObject, engine::Node* copy) {
    // Never shown, so nothing to reset.
    auto it = pools.find(static_cast<int>(poolObject));
    if (it != pools.end() && copy && !copy->isDestroyed()) it->second->Push(copy);
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references would dangle after the first wait. The weak pointer is tested before the copy is
// touched, since GiveBack reads the node itself. Waits of 0.5 and 0.2 return the copy after about
// 0.7 seconds.
engine::Routine Pool::Holding(PoolObject poolObject, engine::Node* copy, std::weak_ptr<const void> alive,
                              std::vector<float> waits) {
    for (float seconds : waits) co_await engine::WaitForSeconds{seconds};
    // A copy destroyed while held is skipped by the stack as any other.
    if (!alive.expired()) GiveBack(poolObject, copy);
}

void Pool::HoldFor(PoolObject poolObject, engine::Node* copy, std::vector<float> waits) {
    StartRoutine(Holding(poolObject, copy, copy->lifetime(), std::move(waits)));
}

void Pool::Free(PoolObject poolObject, engine::Node* go) {
    if (!go || go->isDestroyed()) {
        engine::Log::Warning("Pool: Free of a missing or destroyed object as " + KindName(poolObject));
        return;
    }
    Fill();
    auto it = pools.find(static_cast<int>(poolObject));
    if (it == pools.end()) {
        // Hidden so that it does not linger on screen; it stays where its user put it.
        engine::Log::Error("Pool: Free of \"" + go->name() + "\" as kind " + KindName(poolObject) +
                           ", which has no record");
        go->SetActive(false);
        return;
    }
    // Gathered first: a reset may add components. Copies carry one or two, so no allocation.
    std::array<IPoolable*, 8> few{};
    std::vector<IPoolable*> many;
    size_t count = 0;
    for (auto& component : go->components()) {
        auto* poolable = dynamic_cast<IPoolable*>(component.get());
        if (!poolable) continue;
        if (count < few.size())
            few[count] = poolable;
        else
            many.push_back(poolable);
        ++count;
    }
    // Resets run while the copy is still where its user put it. With 10 resettable components,
    // indexes 0 to 7 come from the fixed array, and 8 and 9 from entries 0 and 1 of the vector.
    for (size_t i = 0; i < count; ++i) (i < few.size() ? few[i] : many[i - few.size()])->Reset();
    if (go->parent() != node()) go->SetParent(node());
    go->SetActive(false);
    // Push refuses a copy that is already idle, so it can't be handed to two users.
    if (!it->second->Push(go))
        engine::Log::Warning("Pool: \"" + go->name() + "\" was freed twice as " + KindName(poolObject));
}

// Doesn't build the stacks, so it gives 0 before the pool is filled. Copies destroyed while idle
// still count until Pop discards them.
size_t Pool::IdleCount(PoolObject poolObject) const {
    auto it = pools.find(static_cast<int>(poolObject));
    return it == pools.end() ? 0 : it->second->idleCount();
}

}  // namespace game
