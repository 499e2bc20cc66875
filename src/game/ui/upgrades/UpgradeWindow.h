#pragma once
#include "game/ui/controls/UIObjectWithFullAd.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace game {

// The upgrade shop's window; its rows go under `content`.
class UpgradeWindow : public UIObjectWithFullAd {
public:
    engine::Node* content = nullptr;
    engine::ScrollRect* scrollList = nullptr;

    std::string typeName() const override { return "UpgradeWindow"; }
};

}  // namespace game
