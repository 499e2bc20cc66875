#include "game/art/CatLook.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/Painter.h"
#include "game/art/PlanetTheme.h"

namespace game {
namespace {

using L = CatLook;
using P = L::Pattern;
using S = L::Skin;
using Ea = L::Ears;
using E = L::Eyes;
using T = L::Tail;
using H = L::Head;
using N = L::Neck;
using F = L::Face;
using B = L::Back;
using Ft = L::Feet;
using Pr = L::Prop;

// One authored kind: colours as 0xRRGGBB (0 for accents means the planet's own), then the
// pieces. Setters chain so each row of the tables below reads as a short description.
struct K {
    L l;
    uint32_t accentRgb = 0, accent2Rgb = 0;
    K(uint32_t body, uint32_t second, uint32_t eye) {
        l.body = Painter::Hex(body);
        l.second = Painter::Hex(second);
        l.eye = Painter::Hex(eye);
    }
    K& pat(P v) { return l.pattern = v, *this; }
    K& skin(S v) { return l.skin = v, *this; }
    K& ears(Ea v) { return l.ears = v, *this; }
    K& eyes(E v) { return l.eyes = v, *this; }
    K& tail(T v) { return l.tail = v, *this; }
    K& head(H v) { return l.head = v, *this; }
    K& neck(N v) { return l.neck = v, *this; }
    K& face(F v) { return l.face = v, *this; }
    K& back(B v) { return l.back = v, *this; }
    K& feet(Ft v) { return l.feet = v, *this; }
    K& prop(Pr v) { return l.prop = v, *this; }
    K& fx(uint32_t v) { return l.fx = v, *this; }
    K& acc(uint32_t a, uint32_t a2 = 0) { return accentRgb = a, accent2Rgb = a2, *this; }
};

using Table = std::array<K, 24>;

// The home meadow: house cats and breeds, then trades, then royalty and magic.
Table Catwor() {
    return {{
        K(0xA7AFB8, 0x7D8690, 0x6BBF59),                                                     // Cat
        K(0xF29A45, 0xC8621E, 0x6BBF59).pat(P::Tabby).ears(Ea::Pointy),                      // Ginger
        K(0xFFF6EC, 0xE8D8C8, 0x4AA3DF).skin(S::Fluffy).tail(T::Fluffy).ears(Ea::Round),     // Fluffy
        K(0xB9926A, 0x5E4632, 0xA0D468).pat(P::Tabby).tail(T::Long),                         // Tabby
        K(0xC6CDE6, 0x8E96B8, 0x6B7FD7).eyes(E::Sleepy).head(H::SleepCap).fx(L::FxZzz).acc(0x5B6CD9, 0xFFFFFF),  // Sleepyhead
        K(0xF6D2B8, 0xE3A88A, 0xF2B134).eyes(E::Happy).neck(N::Bell).fx(L::FxHearts).acc(0xFF5C7A),  // Purrer
        K(0xFFFFFF, 0x3A3A44, 0xF2B134).pat(P::Patches).prop(Pr::Yarn).ears(Ea::Round).acc(0xFF5C7A),  // Playful cat
        K(0x6E6E7A, 0x4A4A55, 0xF2D04A).face(F::Mustache).ears(Ea::Tufted).tail(T::Long),    // Whiskers
        K(0xF3E6CF, 0x5A3E2E, 0x3FA7F5).pat(P::Points).eyes(E::Iris).neck(N::Collar).acc(0x3FA7F5),  // Siamese
        K(0x9A6A40, 0x4E331E, 0xE0B040).pat(P::Tabby).skin(S::Fluffy).ears(Ea::Tufted).tail(T::Fluffy).neck(N::Ruff),  // Maine Coon
        K(0xE9C2B4, 0xC99A8C, 0x7BD389).skin(S::Sphynx).ears(Ea::Big).tail(T::Long).eyes(E::Iris),  // Sphynx
        K(0xF0A860, 0x3B3030, 0x6BBF59).pat(P::Calico).skin(S::Chonky).prop(Pr::Fish).eyes(E::Happy),  // Chonky cat
        K(0xF29A45, 0xC8621E, 0x6BBF59).pat(P::Stripes).head(H::Cavalier).feet(Ft::Boots).prop(Pr::Rapier).acc(0x8E2C3A, 0xFFFFFF),  // Puss in Boots
        K(0xFFFFFF, 0x2E3A59, 0x3FA7F5).pat(P::Tuxedo).head(H::SailorHat).neck(N::SailorCollar).prop(Pr::Anchor).acc(0x2F5DA8, 0xE63946),  // Sailor cat
        K(0xE8C07A, 0xB08040, 0x6BBF59).head(H::ChefHat).neck(N::Apron).prop(Pr::Baguette).acc(0xFFFFFF, 0xE0A050),  // Baker cat
        K(0x4A4A55, 0x2C2C34, 0x7BD389).head(H::Beret).neck(N::Scarf).prop(Pr::Palette).acc(0xD7263D, 0xFFC93C),  // Artist cat
        K(0xB07850, 0x6E4628, 0xA0D468).pat(P::Tabby).head(H::Deerstalker).prop(Pr::Magnifier).back(B::Cape).acc(0x8C7A52, 0x6B5A3A),  // Detective cat
        K(0xD0D4DC, 0x8A909C, 0x4AA3DF).head(H::KnightHelm).prop(Pr::Sword).neck(N::Medal).acc(0xD7263D, 0xB8C0CC),  // Knight cat
        K(0x9AA3AD, 0x6E7782, 0x4AA3DF).head(H::Mortarboard).face(F::Glasses).prop(Pr::Book).acc(0x2E2A3A, 0x3F6FD8),  // Scholar cat
        K(0xC7B0E8, 0x8E6FC0, 0xFFC93C).head(H::WizardHat).prop(Pr::Staff).back(B::Cape).fx(L::FxSparkles).acc(0x4B2C82, 0x5A3AA8),  // Wizard cat
        K(0xF6C453, 0xC8962A, 0x6BBF59).head(H::Crown).back(B::Cape).prop(Pr::Scepter).neck(N::Medal).acc(0xC81D3A),  // King cat
        K(0xFFFFFF, 0xD8D0C0, 0x9B59B6).head(H::Laurel).neck(N::Toga).prop(Pr::Orb).back(B::Cape).fx(L::FxStars).acc(0x6A1B9A, 0xFFC93C),  // Emperor cat
        K(0xD8D8D0, 0xA8A8A0, 0x6BBF59).face(F::Beard).eyes(E::Sleepy).prop(Pr::Scroll).head(H::Halo).fx(L::FxSparkles).acc(0x7BD389),  // Sage cat
        K(0x3A2E5A, 0x6E58A8, 0xE0AAFF).pat(P::Starry).head(H::Hood).prop(Pr::Orb).eyes(E::Sparkle).fx(L::FxAura | L::FxStars).acc(0x6A4FC8, 0x2A1E48),  // Sorcerer cat
    }};
}

// The red planet: dust and rock, then machines, then warriors, then fire from the sky.
Table Meowrs() {
    return {{
        K(0xD9B98E, 0xB89468, 0xFB8500).pat(P::Speckles).fx(L::FxDust),                    // Dust kitty
        K(0xE8C88A, 0xC8A060, 0x6B8E23).pat(P::Gradient).ears(Ea::Big).tail(T::Long),       // Sand cat
        K(0xB8A898, 0x7E6E60, 0xFFB703).pat(P::Craters).ears(Ea::Round),                    // Crater cat
        K(0xB85C2E, 0x6E3418, 0xE9FF70).pat(P::Patches).ears(Ea::Folded).neck(N::Collar).acc(0x7A5A40),  // Rusty cat
        K(0x9C9A96, 0x7E7A74, 0x06D6A0).pat(P::Speckles).ears(Ea::Round).tail(T::Stub).skin(S::Chonky).head(H::Pebbles),  // Pebble cat
        K(0xF2C14E, 0xC8902A, 0xFB8500).pat(P::Swirl).head(H::Goggles).neck(N::Bandana).acc(0xE07A3A, 0x5A7A8A),  // Dune cat
        K(0xD4A373, 0x8C5A30, 0x06D6A0).head(H::Cap).prop(Pr::Wrench).neck(N::Bandana).face(F::WarPaint).acc(0x2F6FB0, 0xE63946),  // Mechanic cat
        K(0xB8C4CE, 0x6E7C88, 0x4CF0FF).skin(S::Robot).eyes(E::Led).head(H::Antenna).tail(T::Bolt).acc(0xFF4D4D, 0x4CF0FF),  // Robo-cat
        K(0x3A3050, 0x00F0FF, 0xFF3EA5).pat(P::Circuit).face(F::Visor).ears(Ea::Big).head(H::Headphones).acc(0xFF3EA5, 0x00D8E8),  // Cyber kitty
        K(0xC8D0D8, 0x5A6470, 0xFFB703).skin(S::Robot).head(H::Propeller).face(F::Visor).fx(L::FxWind).acc(0xE63946, 0x3A4450),  // Drone cat
        K(0xE0B080, 0x9A6A40, 0x06D6A0).feet(Ft::Wheels).back(B::SolarPanel).head(H::Antenna).acc(0xE63946, 0x2A4A8A),  // Rover cat
        K(0x8C9AA8, 0x5A6672, 0x7CFC00).head(H::RadarDish).fx(L::FxSignal).eyes(E::Iris).acc(0xE8ECF0, 0x7CFC00),  // Radar cat
        K(0xC8A870, 0x6B5A30, 0x6B8E23).head(H::Helmet).prop(Pr::Binoculars).neck(N::Bandana).acc(0x6B7A3A, 0x3A4A20),  // Scout cat
        K(0x8A6A50, 0x5A4030, 0xFFB703).head(H::Helmet).prop(Pr::Shield).neck(N::Collar).eyes(E::Angry).acc(0x8A94A0, 0xC0392B),  // Guard cat
        K(0xD08850, 0x8A5020, 0xFB8500).head(H::GladiatorHelm).prop(Pr::Sword).face(F::WarPaint).eyes(E::Angry).acc(0xB8C0CC, 0xC0392B),  // Gladiator cat
        K(0xC89060, 0x7A5030, 0xFFD166).head(H::CrestHelm).prop(Pr::Spear).back(B::Cape).neck(N::Medal).acc(0xC0392B, 0xE0B040),  // Centurion cat
        K(0x8A5A3A, 0x4A2A18, 0xFF4D2D).pat(P::Stripes).head(H::HornHelm).prop(Pr::Axe).eyes(E::Angry).skin(S::Fluffy).acc(0xA8B0B8, 0x6E4A30),  // Berserker cat
        K(0x5A3A30, 0x2E1C18, 0xFFB703).head(H::CrestHelm).prop(Pr::Banner).back(B::Cape).neck(N::Medal).eyes(E::Angry).acc(0x1E1E28, 0xC0392B),  // Warlord cat
        K(0xFF7A2E, 0xFFD23F, 0xFFF3A0).pat(P::Gradient).head(H::Flames).tail(T::Flame).fx(L::FxEmbers).acc(0xFFB000, 0xFF4500),  // Fire cat
        K(0x3A2A28, 0xFF6A1A, 0xFFB000).pat(P::Cracks).tail(T::Flame).fx(L::FxEmbers).acc(0xFF6A1A, 0xFFD23F),  // Lava cat
        K(0x6E4A3A, 0xFF6A1A, 0xFFB000).head(H::Volcano).pat(P::Cracks).fx(L::FxSmoke | L::FxEmbers).acc(0x5A3A2E, 0xFF6A1A),  // Volcano cat
        K(0x8A7A70, 0x5A4A40, 0xFFB000).pat(P::Craters).back(B::Trail).fx(L::FxEmbers).acc(0xFF8C1A, 0xFFE060),  // Meteor cat
        K(0xBFE8FF, 0x6AB8E8, 0x4CC9F0).pat(P::Gradient).back(B::Trail).head(H::StarMark).fx(L::FxSparkles).acc(0x9BE7FF, 0xFFFFFF),  // Comet cat
        K(0xC8553D, 0x7A2A1A, 0xFFD166).head(H::CrestHelm).prop(Pr::Spear).back(B::Wings).neck(N::Medal).eyes(E::Angry).fx(L::FxAura | L::FxEmbers).acc(0xFFD700, 0xFFC93C),  // War god cat
    }};
}

// The ringed ice planet: snow, then gems, then keepers of time, then the night sky.
Table Meowturn() {
    return {{
        K(0xFFFFFF, 0xDCEBF7, 0x4CC9F0).skin(S::Fluffy).ears(Ea::Round).tail(T::Fluffy).fx(L::FxSnow),  // Snowball
        K(0xCDEFFF, 0x7FC8F0, 0x4CC9F0).head(H::Icicles).pat(P::Facets).ears(Ea::Big),     // Icicle
        K(0xE3F4FF, 0x9FD0F0, 0x7B9BFF).head(H::Earmuffs).neck(N::Scarf).fx(L::FxSnow).acc(0x4CC9F0, 0xF72585),  // Frosty
        K(0x2A2E3A, 0xFFFFFF, 0x4CC9F0).skin(S::Penguin).back(B::Flippers).tail(T::Stub).face(F::Beak).acc(0xFFA41B),  // Penguin cat
        K(0xFFFFFF, 0xE8F0F8, 0x2A2E3A).skin(S::Snowman).head(H::TopHat).face(F::Carrot).neck(N::Scarf).tail(T::Stub).acc(0xE63946, 0xE63946),  // Snowman cat
        K(0xF8FBFF, 0xD8E4EE, 0x2A2E3A).ears(Ea::Round).skin(S::Chonky).head(H::Hood).fx(L::FxSnow).acc(0x3A7BC8, 0xFFFFFF),  // Polar cat
        K(0xE6D5B8, 0xB8A07A, 0x80FFDB).back(B::Ring).pat(P::Stripes).acc(0xF0C878, 0xB8A07A),  // Ring cat
        K(0xE8FCFF, 0xA8E8F8, 0x4CC9F0).skin(S::Crystal).head(H::GemCluster).fx(L::FxSparkles).acc(0xBFF4FF, 0xE8FCFF),  // Crystal cat
        K(0xB57EDC, 0x7B3FA8, 0xF0E68C).skin(S::Crystal).head(H::GemCluster).acc(0x9B59D0, 0xD8B0F0),  // Amethyst cat
        K(0x3A6FE0, 0x1A3FA0, 0xF0E68C).skin(S::Crystal).head(H::Tiara).neck(N::Pendant).acc(0x2850C8, 0x8AB0FF),  // Sapphire cat
        K(0x2ECC71, 0x138A48, 0xF0E68C).skin(S::Crystal).neck(N::Pendant).head(H::Crown).acc(0x1FA85A, 0x9AF0C0),  // Emerald cat
        K(0xF4FBFF, 0xC8E0F0, 0x7B9BFF).skin(S::Crystal).head(H::StarMark).neck(N::Pendant).fx(L::FxSparkles | L::FxStars).acc(0xFFFFFF, 0xC8F0FF),  // Diamond cat
        K(0xB8A088, 0x7A6048, 0xF0E68C).face(F::Monocle).neck(N::Apron).prop(Pr::Watch).acc(0x8A5A30, 0xC8962A),  // Clockmaker cat
        K(0x8E9AAF, 0x5A6478, 0x80FFDB).prop(Pr::Hourglass).back(B::Cape).head(H::Hood).acc(0x3A4A7A, 0x2A3458),  // Timekeeper cat
        K(0xD0B890, 0x9A8060, 0x4CC9F0).face(F::Glasses).prop(Pr::Quill).neck(N::Scarf).acc(0x6A3A8A, 0x8A1A3A),  // Chronicler cat
        K(0x9A8470, 0x6A5440, 0x80FFDB).head(H::WideHat).prop(Pr::Staff).back(B::Cape).acc(0x5A6A4A, 0x4A3A2A),  // Wanderer cat
        K(0x34495E, 0x1E2A38, 0xF0E68C).pat(P::Starry).prop(Pr::Telescope).head(H::SleepCap).fx(L::FxStars).acc(0x2A3A7A, 0xFFE66D),  // Stargazer cat
        K(0x5A6A9A, 0x3A4670, 0xF0E68C).head(H::WizardHat).face(F::Glasses).prop(Pr::PlanetModel).acc(0x2A3A8A, 0x1E2A68),  // Astronomer cat
        K(0x2E3A6A, 0xC8D0F0, 0xFFF3A0).head(H::Moon).pat(P::Craters).fx(L::FxStars).acc(0xFFF3A0, 0xFFE066),  // Moon cat
        K(0xFFD84A, 0xF0A020, 0xFFFFFF).pat(P::Starry).head(H::StarMark).fx(L::FxStars | L::FxSparkles).acc(0xFFF3A0, 0xFFFFFF),  // Star cat
        K(0x6A3AB0, 0xFF6BC8, 0xB8F2E6).pat(P::Nebula).fx(L::FxSparkles).eyes(E::Sparkle),  // Nebula cat
        K(0x1E2A5A, 0xFFFFFF, 0x9BE7FF).pat(P::Constellation).fx(L::FxStars),               // Constellation cat
        K(0x241A4A, 0xC8A8FF, 0xFFE66D).pat(P::Galaxy).head(H::Halo).fx(L::FxStars | L::FxSparkles).eyes(E::Sparkle),  // Galaxy cat
        K(0xE8E0FF, 0xB0A0E8, 0x80FFDB).pat(P::Nebula).prop(Pr::Hourglass).back(B::BigWings).head(H::Halo).fx(L::FxAura | L::FxStars).acc(0xA78BFA, 0xFFE066),  // Eternity cat
    }};
}

// The storm giant: clouds and weather, then lightning and wind, then beasts of myth, then
// the heroes and gods of its mountain.
Table Catpiter() {
    return {{
        K(0xFFFFFF, 0xDCE6F4, 0x4A90D9).skin(S::Cloud).ears(Ea::Round).tail(T::Fluffy),     // Cloudy
        K(0xCFF0E8, 0x8ED8C8, 0x2A9D8F).neck(N::Scarf).fx(L::FxWind).tail(T::Long).acc(0x2A9D8F, 0x7BD389),  // Breeze cat
        K(0xB8C4D8, 0x7E8CA8, 0x4A90D9).head(H::RainCloud).fx(L::FxRain).eyes(E::Sleepy),   // Raincloud cat
        K(0x9FB8D8, 0x6E88B0, 0x4A90D9).prop(Pr::Umbrella).feet(Ft::Boots).fx(L::FxRain).acc(0xFFC93C, 0xFFC93C),  // Drizzle cat
        K(0xFFFFFF, 0xFF6B6B, 0x4ECDC4).pat(P::Rainbow).back(B::Rainbow).eyes(E::Sparkle),  // Rainbow cat
        K(0x4A4E6A, 0x2A2E44, 0xFFE66D).head(H::StormCloud).fx(L::FxRain | L::FxSparks).eyes(E::Angry),  // Storm cat
        K(0xFFE66D, 0xF0B020, 0x4ECDC4).skin(S::Fluffy).fx(L::FxSparks).tail(T::Bolt).eyes(E::Sparkle),  // Sparky
        K(0x3A4A8A, 0xFFE66D, 0xFFE66D).pat(P::Bolt).tail(T::Bolt).fx(L::FxSparks),         // Lightning cat
        K(0x5A5E8A, 0xFFE66D, 0xFFE66D).pat(P::Bolt).back(B::StormCloud).eyes(E::Angry).fx(L::FxSparks).ears(Ea::Tufted),  // Thunder cat
        K(0x8EA8C0, 0x4A6480, 0x4ECDC4).pat(P::Swirl).fx(L::FxWind | L::FxRain).ears(Ea::Folded),  // Hurricane cat
        K(0xA8A0B8, 0x6E6680, 0x4ECDC4).back(B::Tornado).fx(L::FxWind).tail(T::Long),      // Tornado cat
        K(0x3A3A5A, 0x8A8AB0, 0xFFE66D).back(B::StormCloud).fx(L::FxRain | L::FxSparks | L::FxWind).eyes(E::Angry).head(H::Crown).acc(0x9AA0B8),  // Tempest cat
        K(0xFFFFFF, 0xC8D8F0, 0x4A90D9).back(B::Wings).neck(N::Ruff).ears(Ea::Tufted).tail(T::Fluffy).acc(0x8AB8F0, 0xC8E0FF),  // Pegasus cat
        K(0xC89A50, 0x7A5A28, 0xFFB703).face(F::Beak).back(B::Wings).tail(T::Tuft).ears(Ea::Tufted).neck(N::Ruff).acc(0xF0E0C0, 0x8A6030),  // Griffin cat
        K(0xFF6A2E, 0xFFD23F, 0xFFE66D).head(H::Flames).back(B::FireWings).tail(T::Flame).fx(L::FxEmbers).acc(0xFFB000, 0xFF4500),  // Phoenix cat
        K(0x3FA86A, 0x1E6A3A, 0xFFD23F).pat(P::Scales).head(H::Horns).back(B::BatWings).eyes(E::Iris).acc(0xF0E0A0, 0x2A8A4A),  // Dragon cat
        K(0xA8B86A, 0x6E7A3A, 0xE63946).eyes(E::Cyclops).head(H::Horns).ears(Ea::Big).acc(0xF0E6C8),  // Cyclops cat
        K(0xC89A6A, 0x8A5A30, 0x6BBF59).prop(Pr::Bow).head(H::Laurel).neck(N::Toga).tail(T::Tuft).acc(0x7BD389, 0xFFFFFF),  // Centaur cat
        K(0xF0C080, 0xB08040, 0x4A90D9).head(H::WingedHelm).prop(Pr::Sword).back(B::Cape).acc(0xC81D3A, 0xC8D0DC),  // Hero cat
        K(0xFFE8B0, 0xF0C060, 0x4ECDC4).head(H::Laurel).neck(N::Toga).fx(L::FxAura | L::FxSparkles).eyes(E::Sparkle).acc(0xFFD700, 0xFFFFFF),  // Demigod cat
        K(0x8A7AB8, 0x5A4A88, 0xE0AAFF).head(H::Hood).prop(Pr::Orb).eyes(E::Sleepy).fx(L::FxSparkles).acc(0x5A3A9A, 0x3A2A6A),  // Oracle cat
        K(0xF6D8A8, 0xC8A070, 0x4A90D9).head(H::Laurel).prop(Pr::Torch).neck(N::Medal).back(B::Cape).acc(0x2F5DA8, 0xFFFFFF),  // Olympian cat
        K(0xE8E8F0, 0xB0B0C8, 0x4ECDC4).face(F::Beard).prop(Pr::Bolt).head(H::Laurel).fx(L::FxSparks).neck(N::Toga).acc(0xFFD700, 0xFFFFFF),  // Thunderer cat
        K(0xF0F4FF, 0xB8C8F0, 0x4A90D9).head(H::BigCrown).prop(Pr::Scepter).back(B::BigWings).fx(L::FxAura | L::FxWind).neck(N::Toga).acc(0x2F5DA8, 0xFFFFFF),  // Sky lord cat
    }};
}

const Table& TableOf(int planet) {
    static const std::array<Table, PlanetTheme::COUNT> tables = {Catwor(), Meowrs(), Meowturn(), Catpiter()};
    int i = planet % PlanetTheme::COUNT;
    if (i < 0) i += PlanetTheme::COUNT;
    return tables[static_cast<size_t>(i)];
}

}  // namespace

CatLook CatLook::For(int planet, int kind) {
    const PlanetTheme& theme = PlanetTheme::For(planet);
    kind = std::clamp(kind, 0, 23);
    const K& k = TableOf(planet)[static_cast<size_t>(kind)];
    CatLook l = k.l;
    l.planet = planet;
    l.kind = kind;
    l.accent = k.accentRgb ? Painter::Hex(k.accentRgb) : theme.accents[static_cast<size_t>(kind % 4)];
    l.accent2 = k.accent2Rgb ? Painter::Hex(k.accent2Rgb) : theme.accents[static_cast<size_t>((kind + 2) % 4)];
    l.belly = Painter::Lighter(l.body, 0.55f);
    if (l.skin == Skin::Penguin) l.belly = Painter::Hex(0xFFFFFF);
    // Later kinds stand a little taller.
    l.size = 0.9f + 0.0045f * static_cast<float>(kind);
    return l;
}

CatLook CatLook::Titan(int planet) {
    const PlanetTheme& theme = PlanetTheme::For(planet);
    CatLook l;
    l.planet = planet;
    l.kind = 24;
    l.titan = true;
    l.body = theme.titanBody;
    l.second = Painter::Darker(theme.titanBody, 0.3f);
    l.belly = Painter::Lighter(theme.titanBody, 0.6f);
    l.eye = theme.titanAura;
    l.accent = theme.titanCape;
    l.accent2 = theme.titanMetal;
    l.eyes = Eyes::Iris;
    l.tail = Tail::Fluffy;
    l.neck = Neck::Medal;
    l.back = Back::BigWings;
    l.fx = FxStars | FxSparkles | FxAura;
    l.size = 1;
    // Each titan carries what its name promises: the enchanter, the war god, the lord of
    // time and the thunder king.
    switch (((planet % PlanetTheme::COUNT) + PlanetTheme::COUNT) % PlanetTheme::COUNT) {
        case 0:
            l.pattern = Pattern::Plain, l.ears = Ears::Tufted, l.head = Head::WizardHat, l.face = Face::Beard;
            l.prop = Prop::Staff;
            break;
        case 1:
            l.pattern = Pattern::Tabby, l.ears = Ears::Big, l.head = Head::CrestHelm, l.prop = Prop::Spear;
            l.eyes = Eyes::Angry, l.fx |= FxEmbers;
            break;
        case 2:
            l.pattern = Pattern::Starry, l.ears = Ears::Tufted, l.head = Head::BigCrown, l.prop = Prop::Hourglass;
            l.face = Face::Beard, l.fx |= FxSnow;
            break;
        default:
            l.pattern = Pattern::Gradient, l.ears = Ears::Big, l.head = Head::Laurel, l.face = Face::Beard;
            l.prop = Prop::Bolt, l.fx |= FxSparks;
            break;
    }
    return l;
}

}  // namespace game
