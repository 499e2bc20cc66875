#pragma once
#include "game/ui/controls/UIObjectWithFullAd.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace game {

class PlanetHolder;

// The encyclopedia: a planet strip with arrows, the planet's kinds and, apart, its titan.
class PediaWindow : public UIObjectWithFullAd {
public:
    PlanetHolder* planetHolder = nullptr;
    engine::Node* catContent = nullptr;
    engine::Node* titanContent = nullptr;
    engine::ScrollRect* scrollList = nullptr;

    void Show() override;

    std::string typeName() const override { return "PediaWindow"; }
};

}  // namespace game
