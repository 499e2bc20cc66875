#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Touch area of a field object: a box around the node's position, in world units before the
// node's world scale. Rotation is ignored.
class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    // World rectangle covered, world scale included.
    Rect bounds() const;
    bool OverlapPoint(Vec2 world) const;

    // Enabled colliders are listed with the scene's pointer input, so a press need not search
    // the whole scene.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
