/*
 * Extends AnimalView for ordinary cats by passing the room, stop and resume on to AnimalMoving
 * after the base step. Init looks the component up once; without it those steps are skipped.
 */
#include "game/field/SimpleAnimalView.h"

#include "engine/core/Node.h"
#include "game/field/AnimalMoving.h"

namespace game {

void SimpleAnimalView::Init() {
    AnimalView::Init();
    if (!animalMoving) animalMoving = node()->GetComponent<AnimalMoving>();
}

void SimpleAnimalView::SetParent(RoomView& room) {
    AnimalView::SetParent(room);
    if (animalMoving) animalMoving->roomView = &room;
}

void SimpleAnimalView::Stop() {
    AnimalView::Stop();
    if (animalMoving) animalMoving->Stop();
}

void SimpleAnimalView::Resume() {
    AnimalView::Resume();
    if (animalMoving) animalMoving->Resume();
}

}  // namespace game
