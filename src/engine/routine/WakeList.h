#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Components asleep until something changes: each is woken once, at the next change. A copy
// starts empty, so a copied label or model wakes nobody of the original's.
class WakeList {
public:
    WakeList() = default;
    WakeList(const WakeList&) {}
    WakeList& operator=(const WakeList&) { return *this; }

    void Add(Component* c) {
        if (!c) return;
        for (const auto& [waiting, life] : waiting_)
            if (waiting == c && !life.expired()) return;
        waiting_.emplace_back(c, c->lifetime());
    }
    void WakeAll() {
        if (waiting_.empty()) return;
        // Taken out first: a woken one may ask again.
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& [c, life] : waiting)
            if (!life.expired()) c->Wake();
    }

private:
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> waiting_;
};

}  // namespace engine
