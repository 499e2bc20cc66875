#pragma once
#include "game/ui/controls/UIObject.h"

namespace engine {
class Button;
class Node;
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
    engine::Node* doubleBtnIcon = nullptr;
    engine::Button* getBtn = nullptr;

    // The doubling button's label: "X2" beside the video mark, or a state of the video
    // ("Loading…", "No") across the whole button.
    void ShowDoubleState(const std::string& text, bool ready);

    std::string typeName() const override { return "PiggyBankWindow"; }
};

}  // namespace game
