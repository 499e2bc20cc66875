#include "game/field/AnimalView.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/events/AnimalDrop.h"
#include "game/controllers/AchievementController.h"
#include "game/field/FieldPictures.h"
#include "game/field/MakeCoins.h"
#include "game/field/RoomView.h"
#include "game/models/AnimalModel.h"
#include "game/pool/Pool.h"
#include "game/utils/KUtils.h"

namespace game {

void AnimalView::Awake() { Init(); }

void AnimalView::Init() {
    if (!spriteRenderer) spriteRenderer = node()->GetComponent<engine::SpriteRenderer>();
    if (!makeCoins) makeCoins = node()->GetComponent<MakeCoins>();
    if (!touchArea) touchArea = node()->GetComponent<engine::BoxCollider2D>();
}

void AnimalView::OnEnable() {
    Init();
    _isMagnet = false;
    _isDrag = false;
    if (spriteRenderer) spriteRenderer->onTop = false;
    Resume();
}

void AnimalView::OnDisable() {
    _isMagnet = false;
    Stop();
    // A scale-in still running would otherwise go on inside the pool.
    engine::Tweens::KillAll(node());
}

void AnimalView::SetParent(RoomView& room) {
    roomView = &room;
    node()->SetParent(room.node());
    if (makeCoins) makeCoins->roomView = &room;
}

void AnimalView::Stop() {
    if (makeCoins) makeCoins->Stop();
}

void AnimalView::Resume() {
    if (makeCoins) makeCoins->Resume();
}

void AnimalView::SetModel(AnimalModel& model) {
    // The parts are looked up here too, so this does not depend on Awake having run.
    Init();
    animalModel = &model;
    if (spriteRenderer && model.animalData) spriteRenderer->sprite = FieldPictures::Cat(pictures, *model.animalData);
    if (makeCoins) makeCoins->animalModel = &model;
    // This must follow the sprite change, since the touch area takes its size from the picture now
    // shown.
    if (touchArea && spriteRenderer) touchArea->size = spriteRenderer->localSize();
}

const AnimalData* AnimalView::animalData() const { return animalModel ? animalModel->animalData : nullptr; }

int AnimalView::kindIndex() const {
    const AnimalData* data = animalData();
    // The -1 also covers a model that has no kind data.
    return data ? data->index : -1;
}

void AnimalView::SetIsMagnet(bool value) {
    _isMagnet = value;
    if (value) Stop();
    else Resume();
}

void AnimalView::SetIsDrag(bool value) {
    _isDrag = value;
    // A dragged cat is drawn over the others; let go, it is sorted by its foot again.
    if (spriteRenderer) spriteRenderer->onTop = value;
    if (value) Stop();
    else Resume();
}

void AnimalView::OnPointerUp(engine::PointerEventData&) {
    // A cat held by the magnet ignores the release: no drop is raised and no tap is counted
    // towards the achievement.
    if (_isMagnet) return;
    MouseUpEvent();
    UpdateAchievement();
}

void AnimalView::MouseUpEvent() { scene()->events().Raise(AnimalDrop{this}); }

void AnimalView::UpdateAchievement() {
    scene()->Singleton<AchievementController>().SetValue(AchieveType::TapOnAnimal, 1);
}

void AnimalView::Remove() {
    RoomView* room = roomView;
    scene()->Singleton<Pool>().Free(poolKind(), node());
    if (room) room->RemoveAnimal(*this);
}

void AnimalView::SetPosition(engine::Vec2 position) { KUtils::SetPosition(*node(), position); }

void AnimalView::ScaleIn() {
    node()->setLocalScale(0.f);
    engine::Tweens::Scale(node(), 1.f, 0.5f);
}

}  // namespace game
