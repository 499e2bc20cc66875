#pragma once
#include <vector>

#include "game/ui/controls/UIObjectWithFullAd.h"

namespace game {

class BuyPlanetWindow;
class PlanetUi;

// The map of the planets.
class SpaceUi : public UIObjectWithFullAd {
public:
    // Index = planet index.
    std::vector<PlanetUi*> planetViews;
    BuyPlanetWindow* buyPlanetWindow = nullptr;

    void Show() override;

    std::string typeName() const override { return "SpaceUi"; }
};

}  // namespace game
