#pragma once

namespace game {

// A pooled object's component that puts the object back into a reusable state when it is
// returned to the pool (before it is deactivated).
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void Reset() = 0;
};

}  // namespace game
