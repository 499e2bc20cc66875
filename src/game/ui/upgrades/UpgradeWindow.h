#pragma once
#include "game/ui/controls/UIObject.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace game {

// The upgrade shop's window; its rows go under `content`.
class UpgradeWindow : public UIObject {
public:
    engine::Node* content = nullptr;
    engine::ScrollRect* scrollList = nullptr;

    std::string typeName() const override { return "UpgradeWindow"; }
};

}  // namespace game
