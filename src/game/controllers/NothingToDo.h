#pragma once
#include "engine/core/Component.h"

namespace game {

// Counts how long nobody has touched the screen, for the two idle achievements.
class NothingToDo : public engine::Component {
public:
    static constexpr float TIME10 = 10;
    static constexpr float TIME25 = 25;

    float timer = 0;

    void Update(float dt) override;

    std::string typeName() const override { return "NothingToDo"; }
};

}  // namespace game
