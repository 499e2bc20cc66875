#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace game {

// The marker beside the room column; it slides to the selected room's button.
class SwitchRoomIndicator : public engine::Component {
public:
    // Shares the buttons' anchors, so matching the vertical anchored position lines it up.
    void MoveTo(engine::Node& target, float speed);

    std::string typeName() const override { return "SwitchRoomIndicator"; }
};

}  // namespace game
