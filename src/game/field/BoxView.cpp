#include "game/field/BoxView.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/events/OpenBox.h"
#include "game/controllers/AudioController.h"
#include "game/field/RoomView.h"
#include "game/pool/Pool.h"

namespace game {

void BoxView::Awake() { LookUp(); }

void BoxView::LookUp() {
    if (!_spriteRenderer) _spriteRenderer = node()->GetComponent<engine::SpriteRenderer>();
    if (!_touchArea) _touchArea = node()->GetComponent<engine::BoxCollider2D>();
}

void BoxView::SetModel(BoxModel& model) {
    LookUp();
    boxModel = &model;
    if (_touchArea && _spriteRenderer) _touchArea->size = _spriteRenderer->localSize();
}

void BoxView::SetMission(bool) {
    LookUp();
    // The picture and the mark stay until Reset puts both back.
    if (_spriteRenderer) _spriteRenderer->sprite = boxSprite[1];
    _isMissionBox = true;
}

void BoxView::SetParent(RoomView& room) {
    roomView = &room;
    node()->SetParent(room.node());
}

void BoxView::SetPosition(engine::Vec2 position) {
    // The box ends at its own depth of -0.1, apart from the cats, which hop at depth 0.
    tmp = {position.x, position.y, -0.1f};
    const engine::Vec3 start{position.x, kStartY, 0};
    node()->setPosition(start);
    flyTween.Kill();
    // Speed is fixed, so the time grows with the distance: landing at y = 2 means about 12 units
    // from -10, or 0.24 seconds.
    flyTween = engine::Tweens::Move(node(), tmp, engine::Vec3::Distance(start, tmp) / kFlySpeed);
}

void BoxView::Remove() {
    RoomView* room = roomView;
    scene()->Singleton<Pool>().Free(PoolObject::BOX, node());
    if (room) room->RemoveBox(*this);
}

void BoxView::OnPointerDown(engine::PointerEventData&) {
    scene()->events().Raise(OpenBox{this});
    Remove();
    scene()->Singleton<AudioController>().PlaySound(Sounds::OpenBox);
}

void BoxView::Reset() {
    LookUp();
    // A box opened in flight must not keep moving inside the pool.
    flyTween.Kill();
    if (_spriteRenderer) _spriteRenderer->sprite = boxSprite[0];
    _isMissionBox = false;
}

}  // namespace game
