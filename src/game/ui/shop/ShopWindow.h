#pragma once
#include "game/ui/controls/UIObjectWithFullAd.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace game {

// The cat shop's window (an interstitial may come first). Showing it raises ShopWindowShown on the scene's event bus.
class ShopWindow : public UIObjectWithFullAd {
public:
    engine::Node* content = nullptr;
    engine::ScrollRect* scrollList = nullptr;

    void Show() override;

    std::string typeName() const override { return "ShopWindow"; }
};

}  // namespace game
