#include "game/field/ZSort.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void ZSort::Awake() { _spriteRenderer = node()->GetComponent<engine::SpriteRenderer>(); }

int ZSort::SortingOrderFor(float foot) {
    // Halves go to the even neighbour (the default rounding mode).
    return -static_cast<int>(std::nearbyint(100.f * foot));
}

void ZSort::Update(float) {
    if (!_spriteRenderer) _spriteRenderer = node()->GetComponent<engine::SpriteRenderer>();
    if (!_spriteRenderer) return;
    engine::Vec3 p = node()->position();
    _spriteRenderer->sortingOrder = SortingOrderFor(p.y - _spriteRenderer->extents().y);
    node()->setPosition({p.x, p.y, (p.y - sizeY) / 100.f});
}

}  // namespace game
