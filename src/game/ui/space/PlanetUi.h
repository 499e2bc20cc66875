#pragma once
#include "engine/core/Component.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class KButton;
class PlanetModel;
class TitanUI;

// One planet on the map: its picture, name and level, its price while locked, the marker of
// the planet the player is on, and its titan.
class PlanetUi : public engine::Component {
public:
    // The picture is fitted into a square of this many canvas units.
    static constexpr float PLANET_SIZE = 190;

    engine::Image* image = nullptr;
    engine::Text* priceLabel = nullptr;
    // Shown with the price; the price label may be a child of it.
    engine::Node* priceGo = nullptr;
    engine::Text* nameLabel = nullptr;
    TitanUI* titanUi = nullptr;
    engine::Node* planetRect = nullptr;
    KButton* planetButton = nullptr;
    engine::Node* hereIndicator = nullptr;
    PlanetModel* planetModel = nullptr;
    PictureLookup pictures;

    void SetModel(PlanetModel& planet);
    void CheckTitan();
    void OnHide();
    void CheckCurrentPlanet(int currentPlanetIndex);

    std::string typeName() const override { return "PlanetUi"; }
};

}  // namespace game
