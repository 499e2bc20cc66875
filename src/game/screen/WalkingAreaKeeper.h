#pragma once
#include "engine/core/Component.h"
#include "game/screen/MainScreen.h"

namespace game {

class CameraController;

// Keeps the rooms' walking areas inside the part of the screen the main screen leaves free,
// also when the screen moves after start-up (the bottom row lifted above a banner).
class WalkingAreaKeeper : public engine::Component {
public:
    MainScreen screen;
    CameraController* camera = nullptr;

    void Start() override { Apply(); }
    void LateUpdate(float) override { Apply(); }
    void Apply();

    std::string typeName() const override { return "WalkingAreaKeeper"; }
};

}  // namespace game
