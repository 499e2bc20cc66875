#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Graphic.h"
#include "engine/render/Picture.h"

namespace engine {

// A picture in the world, centred on its node (pivot at the picture's centre), sized by the
// picture's pixels / pixelsPerUnit times the node's world scale.
class SpriteRenderer : public Graphic {
public:
    PicturePtr sprite;
    bool flipX = false;
    bool flipY = false;
    // Overrides the picture's size in world units when non-zero.
    Vec2 size{};
    // Ordered by the height of its foot instead of sortingOrder: lower feet come in front,
    // and at one height the taller sprite stands behind (things standing on a floor).
    bool sortByFoot = false;
    // Sorted by foot, drawn above every foot of a field (one held up by a pointer), below
    // orders above kOnTopOrder.
    bool onTop = false;
    static constexpr int kOnTopOrder = 29000;

    // The order of a sprite whose foot stands at this height.
    static int FootOrder(float foot);

    // Unscaled size in world units.
    Vec2 localSize() const;
    // Half size in world units, world scale included (Unity's bounds.extents).
    Vec2 extents() const;
    // World rectangle covered by the sprite (rotation included, as an axis-aligned box).
    Rect bounds() const;

    void Draw(DrawContext& ctx) override;
    bool WorldBounds(Rect& worldRect) const override;
    DrawKey SortKey() const override;
};

}  // namespace engine
