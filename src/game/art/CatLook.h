#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace game {

// Everything that tells one cat kind from another. Each kind of each planet is authored to
// show its name: "Ginger" is a ginger cat, "Robo-cat" a robot, "Snowman cat" a snowman.
struct CatLook {
    enum class Pattern {
        Plain, Stripes, Spots, Patches, Tuxedo, Points, Gradient, Tabby, Calico, Starry,
        Craters, Speckles, Circuit, Cracks, Nebula, Constellation, Galaxy, Rainbow, Swirl, Scales, Facets, Bolt
    };
    // What the cat is made of: fur, or something its name says.
    enum class Skin { Fur, Fluffy, Sphynx, Chonky, Robot, Snowman, Penguin, Crystal, Cloud };
    enum class Ears { Pointy, Round, Folded, Tufted, Big };
    enum class Eyes { Round, Iris, Sparkle, Happy, Sleepy, Led, Angry, Cyclops };
    enum class Tail { Curl, Fluffy, Long, Flame, Bolt, Tuft, Stub };
    enum class Head {
        None, Bow, Flower, Beanie, Beret, Headphones, PartyHat, TopHat, Tiara, Crown, Halo, WizardHat, BigCrown,
        SleepCap, Cavalier, SailorHat, ChefHat, Deerstalker, KnightHelm, Mortarboard, Laurel, Hood, Cap, Antenna,
        Propeller, RadarDish, Helmet, GladiatorHelm, CrestHelm, HornHelm, Flames, Volcano, Icicles, Earmuffs,
        GemCluster, WideHat, Moon, RainCloud, StormCloud, Horns, WingedHelm, StarMark, Goggles, Pebbles
    };
    enum class Neck { None, Collar, Bell, Bandana, Scarf, BowTie, Medal, SailorCollar, Apron, Toga, Ruff, Pendant };
    enum class Face { None, Glasses, Monocle, StarGlasses, Mustache, Beard, Visor, Beak, Carrot, WarPaint };
    enum class Back {
        None, Cape, SmallWings, Wings, BigWings, SolarPanel, FireWings, BatWings, Tornado, StormCloud, Flippers,
        Rainbow, Trail, Ring
    };
    enum class Feet { Paws, Boots, Wheels };
    // Something held up in the left paw.
    enum class Prop {
        None, Yarn, Fish, Rapier, Anchor, Baguette, Palette, Magnifier, Sword, Shield, Book, Staff, Scepter, Orb,
        Scroll, Wrench, Binoculars, Spear, Axe, Banner, Hourglass, Watch, Quill, Telescope, PlanetModel, Umbrella,
        Bow, Torch, Bolt
    };
    enum Fx : uint32_t {
        FxNone = 0, FxSparkles = 1, FxStars = 2, FxAura = 4, FxZzz = 8, FxHearts = 16, FxDust = 32, FxSnow = 64,
        FxEmbers = 128, FxSmoke = 256, FxSignal = 512, FxWind = 1024, FxRain = 2048, FxSparks = 4096
    };

    int planet = 0;
    int kind = 0;
    engine::Color body, second, belly, eye, accent, accent2;
    Pattern pattern = Pattern::Plain;
    Skin skin = Skin::Fur;
    Ears ears = Ears::Pointy;
    Eyes eyes = Eyes::Round;
    Tail tail = Tail::Curl;
    Head head = Head::None;
    Neck neck = Neck::None;
    Face face = Face::None;
    Back back = Back::None;
    Feet feet = Feet::Paws;
    Prop prop = Prop::None;
    uint32_t fx = FxNone;
    float size = 1;  // drawing scale within the canvas
    bool titan = false;  // mane, armour and a blazing aura

    // The look of kind 0..23 of a planet; other kinds are clamped into that range, other
    // planets wrap around.
    static CatLook For(int planet, int kind);
    // The planet's titan (kind 24).
    static CatLook Titan(int planet);
};

}  // namespace game
