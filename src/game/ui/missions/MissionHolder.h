#pragma once
#include "game/ui/controls/UIObject.h"

namespace engine {
class Node;
}

namespace game {

// The list of missions to start; rows live under `content`.
class MissionHolder : public UIObject {
public:
    engine::Node* content = nullptr;

    std::string typeName() const override { return "MissionHolder"; }
};

}  // namespace game
