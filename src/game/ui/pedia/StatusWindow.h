#pragma once
#include "game/ui/controls/UIObject.h"

namespace engine {
class Text;
class ScrollRect;
}  // namespace engine

namespace game {

// The statistics: every open planet with the kinds the player owns and how many.
class StatusWindow : public UIObject {
public:
    engine::Text* textArea = nullptr;
    engine::ScrollRect* scrollList = nullptr;

    void Show() override;
    // Sizes the text's box to its lines so the list scrolls over all of them.
    void FitTextArea();

    std::string typeName() const override { return "StatusWindow"; }
};

}  // namespace game
