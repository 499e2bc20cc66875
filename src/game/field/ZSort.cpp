#include "game/field/ZSort.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

void ZSort::Awake() { Watch(node()->GetComponent<engine::SpriteRenderer>()); }

void ZSort::OnDestroy() {
    if (node()->stampWatcher() == this) node()->setStampWatcher(nullptr);
    if (_spriteRenderer && _spriteRenderer->watcher() == this) _spriteRenderer->setWatcher(nullptr);
}

void ZSort::Watch(engine::SpriteRenderer* sprite) {
    _spriteRenderer = sprite;
    if (!sprite) return;
    node()->setStampWatcher(this);
    sprite->setWatcher(this);
}

void ZSort::SetOnTop(bool onTop) {
    if (onTop_ == onTop) return;
    onTop_ = onTop;
    layered_ = false;
    Wake();
}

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
    if (!_spriteRenderer) Watch(node()->GetComponent<engine::SpriteRenderer>());
    if (!_spriteRenderer) return;
    // Most field sprites stand still most of the time: nothing to redo until the node (or an
    // ancestor) moves or the picture or size changes, and each of those wakes us. Asleep only
    // after a frame without change, so that a squash or a drag does not take us off the list
    // and back every frame.
    if (layered_ && node()->worldStamp() == stamp_ && _spriteRenderer->sprite.get() == picture_ &&
        _spriteRenderer->size == size_ && _spriteRenderer->sortingOrder == order_) {
        Sleep();
        return;
    }
    Layer();
}

namespace {

// Two additions of zero in a row give what one addition of this zero gives.
float MergedZero(float a, float b) { return std::signbit(a) && std::signbit(b) ? -0.f : 0.f; }

}  // namespace

engine::Node::Pose ZSort::Pose() {
    engine::Node* n = node();
    const engine::Node* parent = n->parent();
    if (!parent) return n->WorldPose();
    if (chain_.parent != parent || chain_.stamp != parent->worldStamp()) {
        chain_ = Chain{parent, parent->worldStamp(), true, 0, {}};
        bool lastZero = false;
        for (const engine::Node* a = parent; a; a = a->parent()) {
            const engine::Vec3 p = a->localPosition();
            const bool zero = p == engine::Vec3{0, 0, 0};
            if (!(a->localScale() == engine::Vec3{1, 1, 1}) || a->localRotation() != 0 ||
                (chain_.count == kMaxChain && !(zero && lastZero))) {
                chain_.plain = false;
                break;
            }
            if (zero && lastZero) {
                engine::Vec3& o = chain_.offsets[chain_.count - 1];
                o = {MergedZero(o.x, p.x), MergedZero(o.y, p.y), MergedZero(o.z, p.z)};
                continue;
            }
            chain_.offsets[chain_.count++] = p;
            lastZero = zero;
        }
    }
    if (!chain_.plain) return n->WorldPose();
    // Unscaled, unturned ancestors leave the scale as it is and add only zeros to the turn.
    engine::Node::Pose pose{n->localPosition(), n->localScale(), n->localRotation(), n->worldStamp()};
    for (int i = 0; i < chain_.count; ++i) pose.position = pose.position + chain_.offsets[i];
    return pose;
}

void ZSort::KeepLocalHeight() {
    localHeight_ = _spriteRenderer->localSize().y;
    heightPicture_ = _spriteRenderer->sprite.get();
    heightSize_ = _spriteRenderer->size;
    heightKept_ = true;
}

void ZSort::Layer() {
    engine::Node* n = node();
    // A moving cat comes here every frame: the ancestors stand still meanwhile.
    const engine::Node::Pose pose = Pose();
    const engine::Vec3 p = pose.position;
    const float half = pose.rotation != 0 ? _spriteRenderer->extents().y
                                          : std::fabs(LocalHeight() * pose.lossyScale.y) / 2;
    _spriteRenderer->sortingOrder = onTop_ ? kOnTopOrder : SortingOrderFor(p.y - half);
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
