#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/routine/Routine.h"
#include "game/data/PoolData.h"
#include "game/data/PoolObject.h"
#include "game/pool/PoolStack.h"

namespace game {

// Reusable on-screen objects by kind: cats, boxes, pop-ups, list rows, effects. Reached with
// scene.Singleton<Pool>(). Copies are made up front when the pool starts and handed out last
// in, first out; a kind that runs out grows by one copy per request.
class Pool : public engine::Component {
public:
    // Set by the scene builder before the scene starts; one record per kind.
    std::vector<PoolData> objectForPool;

    Pool();

    // Supplies the template of a kind whose record came from the configuration without one.
    void RegisterPrefab(PoolObject kind, engine::Prefab prefab);

    void Start() override;

    // An active copy of the kind, still under the pool's node. Throws std::out_of_range for a
    // kind the scene has no record of.
    engine::Node* Alloc(PoolObject poolObject);
    // The copy's component T; throws std::logic_error (after taking the copy back) when the
    // kind's template has no such component.
    template <class T>
    T* Alloc(PoolObject poolObject) {
        engine::Node* copy = Alloc(poolObject);
        if (T* component = copy->GetComponent<T>()) return component;
        Free(poolObject, copy);
        throw std::logic_error("pool kind " + KindName(poolObject) + " has no component of the asked type");
    }
    // Takes the copy Alloc would hand out off the idle copies without activating it, and gives
    // it back after the waits, one after the other as a routine waits them: for a user that
    // shows nothing but must leave the pool as showing it would (which copy the next user
    // gets, how many there are). Throws as Alloc<T> does; the copy is then idle again.
    template <class T>
    void Hold(PoolObject poolObject, std::vector<float> waits) {
        engine::Node* copy = TakeIdle(poolObject);
        if (!copy->GetComponent<T>()) {
            GiveBack(poolObject, copy);
            throw std::logic_error("pool kind " + KindName(poolObject) + " has no component of the asked type");
        }
        HoldFor(poolObject, copy, std::move(waits));
    }
    // Gives a copy back as the kind it was allocated under: reset, moved under the pool's
    // node, deactivated, pushed. A copy freed twice is pushed once.
    void Free(PoolObject poolObject, engine::Node* go);

    // Idle copies of a kind (0 for a kind without a record).
    size_t IdleCount(PoolObject poolObject) const;
    bool HasKind(PoolObject poolObject) const { return pools.count(static_cast<int>(poolObject)) != 0; }

    static std::string KindName(PoolObject poolObject);

private:
    void Fill();
    engine::Node* TakeIdle(PoolObject poolObject);
    void GiveBack(PoolObject poolObject, engine::Node* copy);
    void HoldFor(PoolObject poolObject, engine::Node* copy, std::vector<float> waits);
    // A member, not a free function: clang 14's function sanitizer cannot build a free coroutine.
    engine::Routine Holding(PoolObject poolObject, engine::Node* copy, std::weak_ptr<const void> alive,
                            std::vector<float> waits);

    std::map<int, std::unique_ptr<PoolStack>> pools;
    bool _filled = false;
};

}  // namespace game
