#pragma once
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Layers a field sprite by the height of its foot: lower sprites are drawn in front.
class ZSort : public engine::Component {
public:
    static constexpr float sizeY = 10;

    engine::SpriteRenderer* _spriteRenderer = nullptr;

    void Awake() override;
    void Update(float dt) override;

    // The sorting order of a sprite whose foot stands at this height.
    static int SortingOrderFor(float foot);

    std::string typeName() const override { return "ZSort"; }
};

}  // namespace game
