#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimalModel;

// One kind in the encyclopedia: its picture darkened as the backing, and over it, once the
// kind is discovered, the picture itself and its name; "???" until then.
class PediaCell : public engine::Component {
public:
    static constexpr const char* UNKNOWN_NAME = "???";
    // Canvas units: the cell, and the square its backing picture is fitted into. Square
    // cards: a titan's is 450 to an ordinary 350, its backing 300 to 200 (1.5 times).
    static constexpr float UNIT = 112.f / 350.f;
    static constexpr engine::Vec2 titanSize{450 * UNIT, 450 * UNIT};
    static constexpr engine::Vec2 titanBackSize{300 * UNIT, 300 * UNIT};
    static constexpr engine::Vec2 normalSize{350 * UNIT, 350 * UNIT};
    static constexpr engine::Vec2 normalBackSize{200 * UNIT, 200 * UNIT};
    // Gap between the cell's top and its pictures.
    static constexpr float PICTURE_TOP = 6;
    // The backing's tint: a silhouette of the picture.
    static constexpr engine::Color SILHOUETTE{0.16f, 0.12f, 0.26f, 1};

    engine::Text* nameLabel = nullptr;
    engine::Image* backImage = nullptr;
    engine::Image* icon = nullptr;
    AnimalModel* animalModel = nullptr;
    bool isTitan = false;
    engine::Vec2 backSize{250, 250};
    std::function<engine::PicturePtr(const std::string&)> pictures;

    void SetModel(AnimalModel& model);
    void IsTitan();
    void Init();

    std::string typeName() const override { return "PediaCell"; }
};

}  // namespace game
