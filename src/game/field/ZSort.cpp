#include "game/field/ZSort.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

void ZSort::Awake() { _spriteRenderer = node()->GetComponent<engine::SpriteRenderer>(); }

int ZSort::SortingOrderFor(float foot) {
    // Halves go to the even neighbour (the default rounding mode).
    return -static_cast<int>(std::nearbyint(100.f * foot));
}

float ZSort::HalfHeight(const engine::SpriteRenderer& sprite) {
    const engine::Node* n = sprite.node();
    // The sprite's own extents, without working out its position a second time.
    if (n->worldRotation() != 0) return sprite.extents().y;
    return std::fabs(sprite.localSize().y * n->lossyScale().y) / 2;
}

void ZSort::Update(float) {
    if (!_spriteRenderer) _spriteRenderer = node()->GetComponent<engine::SpriteRenderer>();
    if (!_spriteRenderer) return;
    engine::Node* n = node();
    // Most field sprites stand still most of the time: nothing to redo until the node (or an
    // ancestor) moves, the picture changes or someone else wrote the order.
    if (layered_ && n->worldStamp() == stamp_ && _spriteRenderer->sprite.get() == picture_ &&
        _spriteRenderer->size == size_ && _spriteRenderer->sortingOrder == order_)
        return;
    // A moving cat comes here every frame: one walk up the tree gives all HalfHeight reads.
    const engine::Node::Pose pose = n->WorldPose();
    const engine::Vec3 p = pose.position;
    const float half = pose.rotation != 0 ? _spriteRenderer->extents().y
                                          : std::fabs(_spriteRenderer->localSize().y * pose.lossyScale.y) / 2;
    _spriteRenderer->sortingOrder = SortingOrderFor(p.y - half);
    if (positionTween && positionTween->IsPlaying() && positionTween->Elapsed() > 0) {
        layered_ = false;  // the depth is ours again the frame after it ends
        return;
    }
    const float z = (p.y - sizeY) / 100.f;
    layered_ = true;
    stamp_ = pose.stamp;
    // A squash changes the order but not the depth.
    if (!(z == p.z)) {
        n->setPosition({p.x, p.y, z});
        stamp_ = n->worldStamp();
    }
    picture_ = _spriteRenderer->sprite.get();
    size_ = _spriteRenderer->size;
    order_ = _spriteRenderer->sortingOrder;
}

}  // namespace game
