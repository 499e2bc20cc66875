#pragma once
#include "engine/core/Math.h"

namespace engine {
class Random;
}

namespace game {

// A room's walking area. The centre is fixed at construction.
class Rectangle {
public:
    Rectangle(float x, float y, float width, float height);

    float X() const { return x; }
    float Y() const { return y; }
    float Width() const { return width; }
    float Height() const { return height; }
    float MinY() const { return y; }
    float MaxY() const { return y + height; }
    engine::Vec2 Center() const { return center; }

    // Uniform in [x, x + width] (and likewise for y), both ends possible.
    float RandomX(engine::Random& random) const;
    float RandomY(engine::Random& random) const;

    float ClampInRectX(float val) const;
    float ClampInRectY(float val) const;

    // Strictly inside: a point on the edge is outside.
    bool InRect(engine::Vec2 position) const { return InRectX(position.x) && InRectY(position.y); }
    bool InRectX(float posX) const { return x < posX && posX < x + width; }
    bool InRectY(float posY) const { return y < posY && posY < y + height; }

private:
    float x, y, width, height;
    engine::Vec2 center;
};

}  // namespace game
