#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "game/pool/IPoolable.h"

namespace engine {
class Image;
class Text;
}

namespace game {

// A reward icon with its amount that flies to its counter (or shrinks in place).
class RewardEffect : public engine::Component, public IPoolable {
public:
    // The first three equal the currency value types.
    static constexpr int COINS = 0;
    static constexpr int GEMS = 1;
    static constexpr int MISSION_BOX = 2;
    static constexpr int BOX = 3;
    static constexpr float DURATION = 0.75f;

    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    std::array<engine::PicturePtr, 4> sprites{};

    // Canvas points; an unknown type shows no picture.
    void Execute(engine::Vec2 from, engine::Vec2 to, int type, double count);
    void Reset() override;

    std::string typeName() const override { return "RewardEffect"; }
};

}  // namespace game
