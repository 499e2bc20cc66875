/*
 * Adds the titan's own parts to AnimalView: each override runs the base step first, then passes
 * the room, stop or resume on to GodMoving, which does not move without a room. The count label is
 * refreshed separately through UpdateCount.
 */
#include "game/field/GodView.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "game/field/GodMoving.h"
#include "game/field/WorldLabel.h"
#include "game/models/AnimalModel.h"

namespace game {

void GodView::Init() {
    AnimalView::Init();
    if (!godMoving) godMoving = node()->GetComponent<GodMoving>();
    if (!countText) countText = node()->GetComponentInChildren<WorldLabel>(true);
}

void GodView::SetParent(RoomView& room) {
    AnimalView::SetParent(room);
    if (godMoving) godMoving->roomView = &room;
}

void GodView::Stop() {
    AnimalView::Stop();
    if (godMoving) godMoving->Stop();
}

void GodView::Resume() {
    AnimalView::Resume();
    if (godMoving) godMoving->Resume();
}

void GodView::UpdateCount() {
    if (!countText || !animalModel) return;
    countText->text = std::to_string(animalModel->count);
    // On the titan's lower edge, whatever the size of its picture.
    const float half = spriteRenderer ? spriteRenderer->localSize().y * 0.5f : 0.f;
    // With a picture 4 units high and font size 0.5, y is -2 + 0.5 = -1.5.
    countText->node()->setLocalPosition({0, -half + countText->fontSize, 0});
}

}  // namespace game
