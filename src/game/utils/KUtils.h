#pragma once
#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Picture.h"

namespace engine {
class Image;
class ScrollRect;
class Node;
class Scene;
}

namespace game {

// Vector, placement and random-choice helpers.
class KUtils {
public:
    // Direction in degrees, single precision.
    static float GetAngle(engine::Vec2 vec);
    // Moves the node to the point's x and y in the world, keeping its own z.
    static void SetPosition(engine::Node& transform, engine::Vec2 position);
    static void SetPosition(engine::Node& transform, engine::Vec3 position) { SetPosition(transform, position.xy()); }

    static engine::Vec3 Add(engine::Vec3 vec, float newX, float newY) { return {vec.x + newX, vec.y + newY, vec.z}; }
    static engine::Vec3 Add(engine::Vec3 vec, engine::Vec3 vec2) { return {vec.x + vec2.x, vec.y + vec2.y, vec.z}; }
    static engine::Vec3 Sub(engine::Vec3 vec, engine::Vec3 vec2) { return {vec.x - vec2.x, vec.y - vec2.y, vec.z}; }
    static engine::Vec3 Set(engine::Vec3 /*vec*/, engine::Vec3 vec2) { return vec2; }
    static engine::Vec2 MiddlePoint(engine::Vec3 one, engine::Vec3 two) {
        return {(one.x + two.x) * 0.5f, (one.y + two.y) * 0.5f};
    }
    static float Max(engine::Vec3 vector) { return vector.x > vector.y ? vector.x : vector.y; }
    static float Min(engine::Vec3 vector) { return vector.x < vector.y ? vector.x : vector.y; }

    // Shows the picture at its own size.
    static void SetSprite(engine::Image& image, engine::PicturePtr sprite);
    // Shows the picture fitted into a needW x needH box: proportions kept, its longer side
    // equal to the box's shorter side.
    static void SetSpriteIn(engine::Image& image, engine::PicturePtr sprite, float needW, float needH);
    static void SetSpriteIn(engine::Image& image, engine::PicturePtr sprite, float needSize) {
        SetSpriteIn(image, std::move(sprite), needSize, needSize);
    }
    // Fitted into the image's current size.
    static void SetSpriteIn(engine::Image& image, engine::PicturePtr sprite);

    // Scrolls the list so that `target` comes to the top of its view, as far as the content
    // reaches: a target near the end leaves the list at its end rather than past it.
    static void SnapTo(engine::ScrollRect& scrollRect, const engine::Node& target);

    // True while the first touch is over a UI element, so field input should ignore it.

    // A clock-based pick, not a random draw: every call within one 100 ns tick gets the same
    // element. Throws std::invalid_argument on an empty list.
    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("KUtils::GetRandom of an empty list");
        return list[static_cast<size_t>(LocalTicks() % static_cast<uint64_t>(list.size()))];
    }
    template <class T>
    static const T& RandomElement(const std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("KUtils::RandomElement of an empty list");
        std::mt19937_64 generator{std::random_device{}()};
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(generator)];
    }
    template <class T>
    static const T& RandomElementUsing(const std::vector<T>& list, engine::Random& rand) {
        if (list.empty()) throw std::invalid_argument("KUtils::RandomElementUsing of an empty list");
        return list[static_cast<size_t>(rand.Range(0, static_cast<int>(list.size())))];
    }

    // 100 ns ticks of the local wall clock.
    static uint64_t LocalTicks();
};

}  // namespace game
