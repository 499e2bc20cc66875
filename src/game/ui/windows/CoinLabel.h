#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// A currency counter of the main screen.
class CoinLabel : public engine::Component {
public:
    void Awake() override;

    void SetText(const std::string& text);
    // Shown in short form with up to two decimals: 1.5K, 2.25M.
    void SetCoinText(double value);

    engine::Text* coinText();

    std::string typeName() const override { return "CoinLabel"; }

private:
    engine::Text* coinText_ = nullptr;
};

}  // namespace game
