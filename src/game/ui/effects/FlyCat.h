#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "game/pool/IPoolable.h"

namespace engine {
class Image;
}

namespace game {

// A cat picture that flies from the field to a room button, shrinking on the way.
class FlyCat : public engine::Component, public IPoolable {
public:
    static constexpr float DURATION = 0.75f;
    static constexpr float END_SCALE = 0.1f;

    engine::Image* image = nullptr;

    // `from` is a world point, `to` a canvas point; the effect must already be under the
    // effect layer.
    void Execute(engine::Vec2 from, engine::Vec2 to, engine::PicturePtr sprite);
    void Reset() override;

    std::string typeName() const override { return "FlyCat"; }
};

}  // namespace game
