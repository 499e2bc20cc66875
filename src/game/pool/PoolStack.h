#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Node.h"
#include "game/data/PoolData.h"

namespace game {

// The idle copies of one kind, waiting inactive under the pool's node. Last in, first out.
class PoolStack {
public:
    PoolStack(PoolData poolData, engine::Node* parentTransform);

    void FillPool();
    engine::Node* CreatePoolObject(const PoolData& data);
    // False when the copy is already idle here or destroyed.
    bool Push(engine::Node* copy);
    // The last copy pushed, or a new one when none is idle (not pushed until it is freed).
    engine::Node* Pop();

    const PoolData& poolData() const { return _poolData; }
    size_t idleCount() const { return _idleCopies.size(); }

private:
    PoolData _poolData;
    struct Idle {
        engine::Node* node;
        std::weak_ptr<const void> alive;  // a copy destroyed behind the pool's back is skipped
    };
    std::vector<Idle> _idleCopies;
    std::unordered_set<const engine::Node*> _idle;
    engine::Node* _parentTransform;
};

}  // namespace game
