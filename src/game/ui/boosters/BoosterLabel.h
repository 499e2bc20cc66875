#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// A running booster's countdown on the main screen.
class BoosterLabel : public engine::Component {
public:
    engine::Text* timeLabel = nullptr;

    void Text(const std::string& text);
    const std::string& Text() const;
    // Shows or hides the whole label.
    void Active(bool active);
    bool Active() const;

    std::string typeName() const override { return "BoosterLabel"; }
};

}  // namespace game
