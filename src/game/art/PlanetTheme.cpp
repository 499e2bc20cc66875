#include "game/art/PlanetTheme.h"

namespace game {
namespace {

constexpr engine::Color H(uint32_t rgb) { return engine::Color::Rgb(rgb); }

PlanetTheme Meadow() {
    PlanetTheme t;
    t.accents = {H(0xFF5C7A), H(0x3FA7F5), H(0x7BD389), H(0xFFC93C)};
    t.walls = {H(0xFBE3C4), H(0xDDF0D5), H(0xF9D4D2), H(0xD8E6F7), H(0xF6E2A8)};
    t.floor = H(0xC98B57);
    t.floorDark = H(0xA86D3E);
    t.trim = H(0xFFFFFF);
    t.rug = H(0xE76F51);
    t.rugBorder = H(0xF4D35E);
    t.sky = PlanetTheme::Sky::Day;
    t.skyTop = H(0x6EC6F5);
    t.skyBottom = H(0xCDEFFF);
    t.skyLand = H(0x7BC46A);
    t.globe = PlanetTheme::Globe::Continents;
    t.globeBase = H(0x3E8EDE);
    t.globeLight = H(0x9ED8FF);
    t.globeDark = H(0x173F7A);
    t.globeDetail = H(0x6CC25A);
    t.rings = false;
    t.titanBody = H(0xF6C453);
    t.titanAura = H(0xFFE27A);
    t.titanMetal = H(0xE9B949);
    t.titanCape = H(0xD7263D);
    return t;
}

PlanetTheme Frost() {
    PlanetTheme t;
    t.accents = {H(0x4CC9F0), H(0xF72585), H(0x80FFDB), H(0xB5179E)};
    t.walls = {H(0xDCEFFA), H(0xE3E8FF), H(0xD6F5EF), H(0xEDE3FA), H(0xCFE3F5)};
    t.floor = H(0xD9CDBE);
    t.floorDark = H(0xB9A996);
    t.trim = H(0xFFFFFF);
    t.rug = H(0x4895EF);
    t.rugBorder = H(0xE0FBFC);
    t.sky = PlanetTheme::Sky::Aurora;
    t.skyTop = H(0x10264F);
    t.skyBottom = H(0x2E6F95);
    t.skyLand = H(0xEAF6FF);
    t.globe = PlanetTheme::Globe::Ice;
    t.globeBase = H(0x7FD1E8);
    t.globeLight = H(0xE9FBFF);
    t.globeDark = H(0x2A5D8F);
    t.globeDetail = H(0xFFFFFF);
    t.rings = true;
    t.titanBody = H(0xE8F6FF);
    t.titanAura = H(0x9BE7FF);
    t.titanMetal = H(0xB9D7EA);
    t.titanCape = H(0x3A6EA5);
    return t;
}

PlanetTheme Ember() {
    PlanetTheme t;
    t.accents = {H(0xFFD166), H(0x06D6A0), H(0xEF476F), H(0x118AB2)};
    t.walls = {H(0xF6C6A0), H(0xF2D0A9), H(0xE8B4A0), H(0xF7DDB0), H(0xE6A57E)};
    t.floor = H(0x8C4A2F);
    t.floorDark = H(0x6B3420);
    t.trim = H(0xFFF1D6);
    t.rug = H(0x2A9D8F);
    t.rugBorder = H(0xE9C46A);
    t.sky = PlanetTheme::Sky::Sunset;
    t.skyTop = H(0xFF7B54);
    t.skyBottom = H(0xFFD56B);
    t.skyLand = H(0x8E3B2E);
    t.globe = PlanetTheme::Globe::Lava;
    t.globeBase = H(0xD9542B);
    t.globeLight = H(0xFFB26B);
    t.globeDark = H(0x5C1A10);
    t.globeDetail = H(0xFFD23F);
    t.rings = false;
    t.titanBody = H(0xF4743B);
    t.titanAura = H(0xFF9F1C);
    t.titanMetal = H(0xC9A227);
    t.titanCape = H(0x5E0B15);
    return t;
}

PlanetTheme StormGiant() {
    PlanetTheme t;
    t.accents = {H(0xFFE66D), H(0x4ECDC4), H(0xFF6B9D), H(0xA78BFA)};
    t.walls = {H(0xD9CCF5), H(0xC8D6F7), H(0xF0CDE8), H(0xC9F0E6), H(0xBDB0F0)};
    t.floor = H(0x4B3F72);
    t.floorDark = H(0x362C57);
    t.trim = H(0xF5EFFF);
    t.rug = H(0xFF6B9D);
    t.rugBorder = H(0xFFE66D);
    t.sky = PlanetTheme::Sky::Nebula;
    t.skyTop = H(0x120A2E);
    t.skyBottom = H(0x4A1D6B);
    t.skyLand = H(0x2B1846);
    t.globe = PlanetTheme::Globe::Gas;
    t.globeBase = H(0x6F7FD8);
    t.globeLight = H(0xDDE6FF);
    t.globeDark = H(0x23235E);
    t.globeDetail = H(0xF4E6C4);
    t.rings = false;
    t.titanBody = H(0xE6ECFF);
    t.titanAura = H(0xFFE27A);
    t.titanMetal = H(0xF2C94C);
    t.titanCape = H(0x2F4FA8);
    return t;
}

}  // namespace

const PlanetTheme& PlanetTheme::For(int planet) {
    // The red rocky world holds the dust, sand and fire cats; the ringed ice world the snow,
    // gem and star cats; the storm giant the weather and sky cats.
    static const std::array<PlanetTheme, COUNT> themes = {Meadow(), Ember(), Frost(), StormGiant()};
    int i = planet % COUNT;
    if (i < 0) i += COUNT;
    return themes[static_cast<size_t>(i)];
}

}  // namespace game
