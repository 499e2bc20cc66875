#pragma once
#include "engine/core/Component.h"

namespace game {

class CameraController;
class GameManager;
class SwitchRoomButton;
class SwitchRoomPanel;

// Moves between the rooms of the current planet with the room buttons. Rooms are addressed
// by index, so one set of buttons serves every planet.
class SwitchRoomController : public engine::Component {
public:
    explicit SwitchRoomController(GameManager& gameManager) : gameManager(gameManager) {}
    // Found in the scene when left unset.
    GameManager& gameManager;
    SwitchRoomPanel* switchRoomPanel = nullptr;
    CameraController* cameraController = nullptr;
    // Seconds the marker takes to slide to a button.
    float indicatorSpeed = 0.25f;

    void Start() override;

    void AddButtonListeners();
    void SwitchRoomTo(SwitchRoomButton* button, int roomIndex);
    void SwitchToFirstRoom();
    void TurnOnButton(int index);
    void InitButton(bool val, int index);
    void ShowAlarm(int index);

    std::string typeName() const override { return "SwitchRoomController"; }

private:
    bool listenersAdded_ = false;
};

}  // namespace game
