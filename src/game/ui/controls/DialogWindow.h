#pragma once
#include <functional>
#include <string>

#include "engine/render/Picture.h"
#include "game/ui/controls/UIObject.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace game {

// A window with an icon, a text and one action button.
class DialogWindow : public UIObject {
public:
    engine::Image* icon = nullptr;
    engine::Text* aboutLabel = nullptr;
    engine::Button* getButton = nullptr;

    void Show(engine::PicturePtr image, const std::string& text);
    using UIObject::Show;
    // The action button does exactly this from now on.
    void SetGet(std::function<void()> action);

    std::string typeName() const override { return "DialogWindow"; }
};

}  // namespace game
