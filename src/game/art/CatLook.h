#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace game {

// Everything that tells one cat kind from another, chosen from the planet's theme and the
// kind's place in the ladder: later kinds wear more and grander things.
struct CatLook {
    enum class Pattern { Plain, Stripes, Spots, Patches, Tuxedo, Points, Gradient, Tabby, Calico, Starry };
    enum class Ears { Pointy, Round, Folded, Tufted, Big };
    enum class Eyes { Round, Iris, Sparkle, Happy, Sleepy };
    enum class Tail { Curl, Fluffy, Long };
    enum class Head { None, Bow, Flower, Beanie, Beret, Headphones, PartyHat, TopHat, Tiara, Crown, Halo, WizardHat, BigCrown };
    enum class Neck { None, Collar, Bell, Bandana, Scarf, BowTie, Medal };
    enum class Face { None, Glasses, Monocle, StarGlasses };
    enum class Back { None, Cape, SmallWings, Wings, BigWings };
    enum Fx : uint8_t { FxNone = 0, FxSparkles = 1, FxStars = 2, FxAura = 4 };

    int planet = 0;
    int kind = 0;
    engine::Color body, second, belly, eye, accent, accent2;
    Pattern pattern = Pattern::Plain;
    Ears ears = Ears::Pointy;
    Eyes eyes = Eyes::Round;
    Tail tail = Tail::Curl;
    Head head = Head::None;
    Neck neck = Neck::None;
    Face face = Face::None;
    Back back = Back::None;
    uint8_t fx = FxNone;
    float size = 1;  // drawing scale within the canvas
    bool titan = false;  // mane, armour and a blazing aura

    // The look of kind 0..23 of a planet; other kinds are clamped into that range.
    static CatLook For(int planet, int kind);
    // The planet's titan (kind 24).
    static CatLook Titan(int planet);
};

}  // namespace game
