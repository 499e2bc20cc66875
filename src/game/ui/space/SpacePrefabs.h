#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

// The map and the buy-planet window as UI node trees. Stable node names:
//   SpaceUi (hidden): SpaceBack, SpaceTitle (SpaceTitleLabel), SpaceClose, and for each planet
//     i: PlanetHolder<i> with PlanetHere<i> (the marker of the planet the player is on),
//     PlanetOrbit<i> holding Planet<i> (the picture, a button) and Titan<i>, PlanetName<i>,
//     PlanetPrice<i> (PlanetPriceLabel<i>)
//   BuyPlanetWindow (hidden): the common frame, Panel/Content/PlanetImage, BuyPlanetText,
//     BuyPlanetButton (BuyPlanetButtonLabel shows the price)
class SpacePrefabs {
public:
    static constexpr int PLANETS = 4;

    static engine::Prefab Map(PictureLookup pictures);
    static engine::Prefab BuyPlanet(PictureLookup pictures);
};

}  // namespace game
