#pragma once
#include "game/ui/controls/UIObject.h"

namespace engine {
class Button;
class Text;
}

namespace game {

// The coins saved while the player was away, with collecting and doubling for a video.
class PiggyBankWindow : public UIObject {
public:
    engine::Text* coinLabel = nullptr;
    engine::Text* aboutLabel = nullptr;
    engine::Button* doubleBtn = nullptr;
    engine::Text* doubleBtnLabel = nullptr;
    engine::Button* getBtn = nullptr;

    std::string typeName() const override { return "PiggyBankWindow"; }
};

}  // namespace game
