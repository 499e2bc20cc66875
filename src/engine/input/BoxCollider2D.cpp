#include "engine/input/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"

namespace engine {

Rect BoxCollider2D::bounds() const {
    Vec3 s = node()->lossyScale();
    Vec3 p = node()->position();
    // The absolute scale keeps a mirrored node's box positive; the offset below keeps the sign and
    // flips.
    float w = size.x * std::fabs(s.x);
    float h = size.y * std::fabs(s.y);
    float cx = p.x + offset.x * s.x;
    float cy = p.y + offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const { return bounds().Contains(world); }

void BoxCollider2D::OnEnable() { scene()->Provide<PointerInput>().AddCollider(this); }

void BoxCollider2D::OnDisable() {
    if (auto* input = scene()->FindObjectOfType<PointerInput>()) input->RemoveCollider(this);
}

}  // namespace engine
