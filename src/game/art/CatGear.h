#pragma once
#include "engine/core/Math.h"
#include "game/art/CatLook.h"

namespace game {

class Painter;

// The pieces that carry a kind's name: what it is made of, what it wears and holds, and what
// floats around it. Everything is drawn in the cat's design square (x 0..100, the feet near
// y 96, the head centred at 50, 44), the same one CatArt draws the cat in.
class CatGear {
public:
    enum class Part { Head, Body, Tail };

    static constexpr engine::Color INK = engine::Color::Rgb(0x2B2233);
    static constexpr engine::Color GOLD = engine::Color::Rgb(0xFFCE3A);
    static constexpr engine::Color GOLD_DARK = engine::Color::Rgb(0xC98A0B);
    static constexpr double LINE = 2.4;  // outline width in design units

    static engine::Color OutlineOf(const CatLook& l);

    // The body and head outlines as the current path; they follow the skin (a snowman's
    // snowballs, a robot's boxes, a cloud's puffs).
    static void BodyPath(const Painter& p, const CatLook& l);
    static void HeadPath(const Painter& p, const CatLook& l);

    // The newer patterns and skin details, drawn clipped to the part; false when the pattern
    // is one CatArt paints itself.
    static bool Pattern(const Painter& p, const CatLook& l, Part part);
    static void SkinDetail(const Painter& p, const CatLook& l, Part part);

    // Behind everything: wings of fire, a tornado, a storm cloud, a rainbow, a trail, the back
    // half of a ring. false when the back is one CatArt paints itself.
    static bool Behind(const Painter& p, const CatLook& l);
    // Over the body, under the head: the front half of a ring, snowman arms, flipper tips.
    static void OverBody(const Painter& p, const CatLook& l);
    static void Feet(const Painter& p, const CatLook& l);
    static void Prop(const Painter& p, const CatLook& l);
    static void Paw(const Painter& p, const CatLook& l);
    static bool Eye(const Painter& p, const CatLook& l, double side, bool blink);
    static bool FaceItem(const Painter& p, const CatLook& l);
    static bool Neck(const Painter& p, const CatLook& l);
    static bool Head(const Painter& p, const CatLook& l);
    static void Fx(const Painter& p, const CatLook& l);
    // True for hats that rise high above the head, so the cat is drawn a little smaller.
    static bool Tall(const CatLook& l);
};

}  // namespace game
