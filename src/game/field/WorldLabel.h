#pragma once
#include <string>

#include "engine/render/Graphic.h"

namespace engine {
class Picture;
}

namespace game {

// A short text standing in the world (a titan's count), centred on its node and drawn with
// the frame's text rasterizer. Sizes are world units, so it scales with the field.
class WorldLabel : public engine::Graphic {
public:
    std::string text;
    float fontSize = 0.6f;
    bool bold = true;
    engine::Color outlineColor = engine::Color::Black();
    float outlineWidth = 0.06f;

    void Draw(engine::DrawContext& ctx) override;

    std::string typeName() const override { return "WorldLabel"; }
};

}  // namespace game
