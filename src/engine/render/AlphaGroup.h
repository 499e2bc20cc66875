#pragma once

namespace engine {

// Implemented by components that fade a whole UI subtree (canvas groups). The scene renderer
// multiplies groupAlpha() of every such component on a UI node and its ancestors into
// DrawContext::alpha while it draws that subtree.
class AlphaGroup {
public:
    virtual ~AlphaGroup() = default;
    virtual float groupAlpha() const = 0;
};

}  // namespace engine
