/*
 * Declares a window opened for one particular planet; the using-declaration keeps the inherited
 * Show callable beside the overload that takes the planet.
 */
#pragma once
#include "game/ui/PictureLookup.h"
#include "game/ui/controls/UIObject.h"

namespace engine {
class Image;
}

namespace game {

class KButton;
class PlanetModel;

// Offers a locked planet for coins.
class BuyPlanetWindow : public UIObject {
public:
    engine::Image* planetImage = nullptr;
    KButton* buyBtn = nullptr;
    PictureLookup pictures;

    using UIObject::Show;
    void Show(PlanetModel& planet);

    std::string typeName() const override { return "BuyPlanetWindow"; }
};

}  // namespace game
