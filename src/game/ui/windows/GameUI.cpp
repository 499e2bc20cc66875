#include "game/ui/windows/GameUI.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/events/RoomIsFull.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/windows/NewAnimalWindow.h"

namespace game {

void GameUI::OnEnable() {
    // The listener captures this, so OnDisable must remove it under the same key.
    scene()->events().Subscribe<RoomIsFull>(this, [this](const RoomIsFull&) {
        if (!fullRoomWindow) return;
        // A window with a UIObject opens through its own Show; a bare node is just activated.
        if (auto* window = fullRoomWindow->GetComponent<UIObject>())
            window->Show();
        else
            fullRoomWindow->SetActive(true);
    });
}

void GameUI::OnDisable() { scene()->events().Unsubscribe<RoomIsFull>(this); }

void GameUI::ShowNewAnimalWindow(const AnimalData& animalData) {
    if (newAnimalWindow) newAnimalWindow->Show(animalData);
}

}  // namespace game
