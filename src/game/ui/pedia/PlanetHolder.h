#pragma once
#include <array>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The encyclopedia's planet strip: the previous, the shown and the next planet.
class PlanetHolder : public engine::Component {
public:
    std::array<engine::Image*, 3> buttons{};
    // The shown planet's name.
    engine::Text* planetName = nullptr;

    std::string typeName() const override { return "PlanetHolder"; }
};

}  // namespace game
