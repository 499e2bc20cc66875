#pragma once
#include "game/ui/controls/UIObject.h"

namespace engine {
class Node;
class ScrollRect;
}

namespace game {

// The booster shop with the gem-to-coin offers below it.
class BoostersWindow : public UIObject {
public:
    engine::Node* content = nullptr;
    engine::ScrollRect* scrollList = nullptr;

    std::string typeName() const override { return "BoostersWindow"; }
};

}  // namespace game
