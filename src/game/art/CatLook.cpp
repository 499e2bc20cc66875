/*
 * Turns a planet number and a kind number into a complete cat description, with no randomness
 * involved. For dresses the cat from a fixed table, picks colours and features from the planet's
 * theme by modular arithmetic, then corrects the second colour for contrast. Titan bypasses the
 * table and sets most fields outright. Both fill a local value and return it, so they share
 * nothing but constant tables.
 */
#include "game/art/CatLook.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/Painter.h"
#include "game/art/PlanetTheme.h"

namespace game {
namespace {

using P = CatLook::Pattern;
using H = CatLook::Head;
using N = CatLook::Neck;
using F = CatLook::Face;
using B = CatLook::Back;

struct Outfit {
    H head;
    N neck;
    F face;
    B back;
    uint8_t fx;
};

// The ladder of finery, the same on every planet: a kitten at the bottom, royalty at the top.
constexpr std::array<Outfit, 24> kOutfits = {{
    {H::None, N::None, F::None, B::None, 0},
    {H::None, N::Collar, F::None, B::None, 0},
    {H::Bow, N::None, F::None, B::None, 0},
    {H::None, N::Bell, F::None, B::None, 0},
    {H::Flower, N::None, F::None, B::None, 0},
    {H::None, N::Bandana, F::None, B::None, 0},
    {H::Beanie, N::None, F::None, B::None, 0},
    {H::None, N::Collar, F::Glasses, B::None, 0},
    {H::Bow, N::Scarf, F::None, B::None, 0},
    {H::Beret, N::BowTie, F::None, B::None, 0},
    {H::Headphones, N::None, F::None, B::None, 0},
    {H::PartyHat, N::Bell, F::None, B::None, 0},
    {H::TopHat, N::BowTie, F::None, B::None, 0},
    {H::Flower, N::Scarf, F::Monocle, B::None, 0},
    {H::Tiara, N::Bell, F::None, B::None, CatLook::FxSparkles},
    {H::None, N::Medal, F::None, B::Cape, 0},
    {H::Flower, N::Collar, F::None, B::SmallWings, 0},
    {H::None, N::Bandana, F::StarGlasses, B::Cape, CatLook::FxSparkles},
    {H::Crown, N::Medal, F::None, B::Cape, 0},
    {H::Halo, N::Bell, F::None, B::Wings, 0},
    {H::Halo, N::Medal, F::None, B::SmallWings, CatLook::FxStars},
    {H::Crown, N::Scarf, F::None, B::Wings, CatLook::FxStars},
    {H::WizardHat, N::Medal, F::None, B::Cape, CatLook::FxStars | CatLook::FxSparkles},
    {H::BigCrown, N::Medal, F::None, B::BigWings, CatLook::FxSparkles | CatLook::FxAura},
}};

// For indexes this list by position, so its order, which differs from the enum's, decides who gets
// which pattern. Its length must match the % 10 there.
constexpr std::array<P, 10> kPatterns = {P::Plain,    P::Stripes, P::Spots,  P::Tuxedo, P::Patches,
                                         P::Gradient, P::Points,  P::Tabby,  P::Calico, P::Starry};

}  // namespace

CatLook CatLook::For(int planet, int kind) {
    const PlanetTheme& theme = PlanetTheme::For(planet);
    // Must precede the table lookup, as 23 is the last index of kOutfits: kind 30 dresses as 23,
    // and -1 as 0.
    kind = std::clamp(kind, 0, 23);
    CatLook l;
    l.planet = planet;
    l.kind = kind;
    const Outfit& o = kOutfits[static_cast<size_t>(kind)];
    l.head = o.head;
    l.neck = o.neck;
    l.face = o.face;
    l.back = o.back;
    l.fx = o.fx;

    // Steps coprime with the list sizes, so neighbouring kinds never share colour or pattern.
    int p = std::max(planet, 0);
    // Planet 2, kind 5 gives 17 % 8 = 1 for the body and 21 % 8 = 5 for the second colour, half
    // the palette away. The floor on p keeps these indices from going negative.
    l.body = theme.catColors[static_cast<size_t>((kind * 3 + p) % 8)];
    l.second = theme.catColors[static_cast<size_t>((kind * 3 + p + 4) % 8)];
    if (l.second == l.body) l.second = Painter::Darker(l.body, 0.35f);
    l.pattern = kPatterns[static_cast<size_t>((kind * 7 + p * 3) % 10)];
    // Overrides the formula, which on planet 3 would give kind 0 index 9, Starry.
    if (kind == 0) l.pattern = P::Plain;
    // Starry fur belongs to the far planets.
    if (l.pattern == P::Starry && p < 2) l.pattern = P::Spots;
    // The moduli must match the enum sizes. Adding kind / 5 shifts the ears one step every five
    // kinds; without it, ears and eyes would repeat in the same pairs. On planet 0, kinds 0 and 5
    // both get eyes 0, but ears 0 and 1.
    l.ears = static_cast<Ears>((kind + p * 2 + kind / 5) % 5);
    l.eyes = static_cast<Eyes>((kind * 2 + p) % 5);
    l.tail = static_cast<Tail>((kind + p) % 3);
    l.eye = theme.eyeColors[static_cast<size_t>((kind + p) % 4)];
    l.accent = theme.accents[static_cast<size_t>(kind % 4)];
    l.accent2 = theme.accents[static_cast<size_t>((kind + 2) % 4)];
    l.belly = Painter::Lighter(l.body, 0.55f);
    // Dark coats get a light second colour so their markings still show.
    float lum = 0.3f * l.body.r + 0.59f * l.body.g + 0.11f * l.body.b;
    float lum2 = 0.3f * l.second.r + 0.59f * l.second.g + 0.11f * l.second.b;
    // Brightness 0.70 against 0.62 differs by only 0.08, so the second colour is remade from the
    // body, darker here because 0.70 is above 0.55.
    if (std::abs(lum - lum2) < 0.12f) l.second = lum > 0.55f ? Painter::Darker(l.body, 0.4f) : Painter::Lighter(l.body, 0.5f);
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
    static constexpr std::array<Pattern, 4> patterns = {P::Plain, P::Gradient, P::Tabby, P::Starry};
    // The remainder of a negative number is negative in C++, so planet -1 gives -1, then 3 after
    // adding 4, which stays inside the array.
    l.pattern = patterns[static_cast<size_t>(((planet % 4) + 4) % 4)];
    l.ears = planet % 2 == 0 ? Ears::Tufted : Ears::Big;
    l.eyes = Eyes::Iris;
    l.tail = Tail::Fluffy;
    l.head = Head::BigCrown;
    l.neck = Neck::Medal;
    l.back = Back::BigWings;
    l.fx = FxStars | FxSparkles | FxAura;
    l.size = 1;
    return l;
}

}  // namespace game
