/*
 * Holds the colour tables of four planets and picks one by index. Each builder fills in one
 * complete theme: cats, rooms, window sky, globe and titan. The painters read them through For,
 * which builds the set once and hands out references to it. The sky and globe kinds choose which
 * scene is drawn, so they and the colours beside them have to be changed together.
 */
#include "game/art/PlanetTheme.h"

namespace game {
namespace {

constexpr engine::Color H(uint32_t rgb) { return engine::Color::Rgb(rgb); }

PlanetTheme Meadow() {
    PlanetTheme t;
    // The position in a list matters, as painters pick by index. A list that is too short still
    // compiles and leaves default colours at its end.
    t.catColors = {H(0xF4A259), H(0xF3E1C0), H(0x9AA3AD), H(0xFFFFFF), H(0x4A4A55), H(0xB07850), H(0xE8C07A), H(0xD98B5F)};
    t.accents = {H(0xFF5C7A), H(0x3FA7F5), H(0x7BD389), H(0xFFC93C)};
    t.eyeColors = {H(0x6BBF59), H(0xF2B134), H(0x4AA3DF), H(0xA0D468)};
    // The room number is the index here, with the hall last.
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

// The aurora scene also draws white stars, which need the dark sky colours to show. The ring makes
// the map globe smaller.
PlanetTheme Frost() {
    PlanetTheme t;
    t.catColors = {H(0xB8C6DB), H(0xFFFFFF), H(0xC9B6E4), H(0x7FA7C9), H(0x34495E), H(0xE6D5B8), H(0x9FD8D8), H(0x8E9AAF)};
    t.accents = {H(0x4CC9F0), H(0xF72585), H(0x80FFDB), H(0xB5179E)};
    t.eyeColors = {H(0x4CC9F0), H(0x80FFDB), H(0x7B9BFF), H(0xF0E68C)};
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

// The sunset sky selects the volcano outline for skyLand, and on the lava globe globeDetail
// colours the glowing streams.
PlanetTheme Ember() {
    PlanetTheme t;
    t.catColors = {H(0xE3B778), H(0xC8553D), H(0x6B4226), H(0xF2C14E), H(0xD4A373), H(0x3D3B3C), H(0xF28F3B), H(0xA0522D)};
    t.accents = {H(0xFFD166), H(0x06D6A0), H(0xEF476F), H(0x118AB2)};
    t.eyeColors = {H(0xFFB703), H(0x06D6A0), H(0xFB8500), H(0xE9FF70)};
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

// On the gas globe globeDetail serves three things at once: every second band, the oval spot and
// the rings.
PlanetTheme Cosmos() {
    PlanetTheme t;
    t.catColors = {H(0xC3A6FF), H(0xFF9CCB), H(0x8EF0C8), H(0x2E2A5A), H(0x7AD7F0), H(0xF5F0FF), H(0xE36BAE), H(0x9B8CFF)};
    t.accents = {H(0xFFE66D), H(0x4ECDC4), H(0xFF6B9D), H(0xA78BFA)};
    t.eyeColors = {H(0xFFE66D), H(0x4ECDC4), H(0xFF8ED4), H(0xB8F2E6)};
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
    t.globeBase = H(0x9D6BFF);
    t.globeLight = H(0xF2C6FF);
    t.globeDark = H(0x2D1B69);
    t.globeDetail = H(0xFF8ED4);
    t.rings = true;
    t.titanBody = H(0xB69CFF);
    t.titanAura = H(0xE0AAFF);
    t.titanMetal = H(0xC0C7FF);
    t.titanCape = H(0x2B1055);
    return t;
}

}  // namespace

const PlanetTheme& PlanetTheme::For(int planet) {
    // Built on the first call and kept until the program ends, so the returned reference may be
    // held. The order in this list is what numbers the planets.
    static const std::array<PlanetTheme, COUNT> themes = {Meadow(), Frost(), Ember(), Cosmos()};
    int i = planet % COUNT;
    // The remainder of a negative number is negative or zero in C++: -1 gives -1 and is moved to
    // 3, while 5 gives 1 without this step.
    if (i < 0) i += COUNT;
    return themes[static_cast<size_t>(i)];
}

}  // namespace game
