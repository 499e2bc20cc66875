#include "game/controllers/SwitchRoomController.h"

#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/controllers/AudioController.h"
#include "game/field/CameraController.h"
#include "game/services/Analytics.h"
#include "game/ui/switchroom/SwitchRoomButton.h"
#include "game/ui/switchroom/SwitchRoomPanel.h"

namespace game {

void SwitchRoomController::Start() { AddButtonListeners(); }

void SwitchRoomController::AddButtonListeners() {
    if (listenersAdded_ || !switchRoomPanel || !gameManager.IsReady()) return;
    listenersAdded_ = true;
    const auto& rooms = gameManager.GetCurrentPlanet().roomModels;
    for (size_t i = 0; i < rooms.size(); ++i) {
        const int index = static_cast<int>(i);
        SwitchRoomButton* button = switchRoomPanel->InitButton(rooms[i].IsOpen(), index);
        if (!button) continue;
        button->AddSingleListener([this, button, index] {
            scene()->Singleton<AudioController>().PlaySound(Sounds::Open);
            SwitchRoomTo(button, index);
        });
    }
}

void SwitchRoomController::SwitchRoomTo(SwitchRoomButton* button, int roomIndex) {
    if (cameraController) cameraController->ShowRoom(roomIndex);
    if (switchRoomPanel && button) {
        switchRoomPanel->MoveIndicatorTo(*button, indicatorSpeed);
        switchRoomPanel->SetSelectedBtn(button);
    }
    std::string planet;
    if (gameManager.IsReady() && gameManager.GetCurrentPlanet().planetData)
        planet = gameManager.GetCurrentPlanet().planetData->name;
    Analytics::ZoneChange(roomIndex, planet);
}

void SwitchRoomController::SwitchToFirstRoom() {
    // Without a panel the button is null, and the camera still goes to room 0.
    SwitchRoomTo(switchRoomPanel ? switchRoomPanel->GetButton(0) : nullptr, 0);
}

void SwitchRoomController::TurnOnButton(int index) { InitButton(true, index); }

void SwitchRoomController::InitButton(bool val, int index) {
    if (switchRoomPanel) switchRoomPanel->InitButton(val, index);
}

void SwitchRoomController::ShowAlarm(int index) {
    if (switchRoomPanel) switchRoomPanel->ShowAlarm(index);
}

}  // namespace game
