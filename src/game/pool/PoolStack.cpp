/*
 * Stores one kind's idle copies in a vector used as a stack, mirrored by a set of pointers that
 * lets Push refuse duplicates quickly. The two must change together.
 */
#include "game/pool/PoolStack.h"

namespace game {

PoolStack::PoolStack(PoolData poolData, engine::Node* parentTransform)
    : _poolData(std::move(poolData)), _parentTransform(parentTransform) {
    _idleCopies.reserve(static_cast<size_t>(_poolData.count > 0 ? _poolData.count : 0) + 1);
    FillPool();
}

void PoolStack::FillPool() {
    for (int i = 0; i < _poolData.count; ++i) Push(CreatePoolObject(_poolData));
}

engine::Node* PoolStack::CreatePoolObject(const PoolData& data) {
    const std::string& name = data.templateName.empty() ? data.name : data.templateName;
    engine::Node* copy = data.objectTemplate ? _parentTransform->Instantiate(data.objectTemplate, name)
                                             : _parentTransform->AddChild(name);
    copy->SetActive(false);
    return copy;
}

bool PoolStack::Push(engine::Node* copy) {
    if (copy->isDestroyed() || !_idle.insert(copy).second) return false;
    _idleCopies.push_back({copy, copy->lifetime()});
    return true;
}

engine::Node* PoolStack::Pop() {
    while (!_idleCopies.empty()) {
        Idle top = _idleCopies.back();
        _idleCopies.pop_back();
        // Erased for a dead copy too, or a new node at the same address would be refused by Push.
        _idle.erase(top.node);
        // The lifetime is tested first, because an expired node can't be read.
        if (!top.alive.expired() && !top.node->isDestroyed()) return top.node;
    }
    return CreatePoolObject(_poolData);
}

}  // namespace game
