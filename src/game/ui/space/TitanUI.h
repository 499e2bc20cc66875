#pragma once
#include "engine/core/Component.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Image;
}

namespace game {

class PlanetModel;

// A planet's titan circling its picture on the map, passing in front of it and behind it.
class TitanUI : public engine::Component {
public:
    engine::Image* titanImage = nullptr;
    bool orbitOver = true;
    // Seconds per half orbit.
    float speed = 5;
    // 1 sets out from the lower left, -1 from the lower right: a planet in the right column
    // circles the other way so that its titan, like the left column's, swings out to the side
    // of the screen over the names above and below.
    float direction = 1;
    PictureLookup pictures;

    void Start() override;

    // startX: how far the orbit reaches from the planet's centre.
    void Init(float startX, PlanetModel& planet);
    void OnHide();

    std::string typeName() const override { return "TitanUI"; }
};

}  // namespace game
