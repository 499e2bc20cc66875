#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// Frames per second of the last frame, unaffected by the game's time scale.
class FPSDisplay : public engine::Component {
public:
    int avgFrameRate = 0;
    engine::Text* display_Text = nullptr;

    void Update(float dt) override;

    std::string typeName() const override { return "FPSDisplay"; }
};

}  // namespace game
