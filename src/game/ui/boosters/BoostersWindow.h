#pragma once
#include "game/ui/controls/UIObjectWithFullAd.h"

namespace engine {
class Node;
class ScrollRect;
}

namespace game {

// The booster shop with the gem-to-coin offers below it; opening it first offers an
// interstitial.
class BoostersWindow : public UIObjectWithFullAd {
public:
    engine::Node* content = nullptr;
    engine::ScrollRect* scrollList = nullptr;

    std::string typeName() const override { return "BoostersWindow"; }
};

}  // namespace game
