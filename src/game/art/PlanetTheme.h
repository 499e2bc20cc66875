#pragma once
#include <array>

#include "engine/core/Math.h"

namespace game {

// The colours and motifs of one planet: its rooms, the sky behind the windows, the globe on
// the map, its titan and the accents its cats wear.
struct PlanetTheme {
    enum class Sky { Day, Aurora, Sunset, Nebula };
    enum class Globe { Continents, Ice, Lava, Gas };

    std::array<engine::Color, 4> accents;      // bows, hats, collars, room decoration
    std::array<engine::Color, 5> walls;        // one per room
    engine::Color floor, floorDark, trim, rug, rugBorder;
    Sky sky = Sky::Day;
    engine::Color skyTop, skyBottom, skyLand;  // what the windows show
    Globe globe = Globe::Continents;
    engine::Color globeBase, globeLight, globeDark, globeDetail;
    bool rings = false;
    engine::Color titanBody, titanAura, titanMetal, titanCape;

    // Planets outside 0..3 wrap around, so any index gets a full theme.
    static const PlanetTheme& For(int planet);
    static constexpr int COUNT = 4;
};

}  // namespace game
