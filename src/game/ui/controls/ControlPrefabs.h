#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "game/services/TranslateKey.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Image;
class Node;
class Text;
}

namespace game {

class AlarmUI;
class KButton;
class KSlider;

// Builds the shared controls as UI node trees, in the game's look. Sizes and positions are
// canvas units on the 540 x 960 portrait canvas; a position is the node's centre relative to
// its parent's anchor point (`anchor`, a fraction of the parent, default its centre).
class ControlPrefabs {
public:
    static constexpr uint32_t TEXT_DARK = 0x5a3a22;
    static constexpr uint32_t TEXT_OUTLINE = 0x3b2413;

    // A picture from the library, drawn sliced when the library gives it borders.
    static engine::Image* Picture(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                  const std::string& pictureName, engine::Vec2 size, engine::Vec2 position = {},
                                  engine::Vec2 anchor = {0.5f, 0.5f});
    // A label; with a key other than EMPTY it follows the language.
    static engine::Text* Label(engine::Node& parent, const std::string& name, engine::Vec2 size,
                               engine::Vec2 position, float fontSize, engine::Color color,
                               TranslateKey key = TranslateKey::EMPTY, engine::Vec2 anchor = {0.5f, 0.5f});
    // A white label with a dark outline, readable on any picture.
    static engine::Text* OutlinedLabel(engine::Node& parent, const std::string& name, engine::Vec2 size,
                                       engine::Vec2 position, float fontSize, TranslateKey key = TranslateKey::EMPTY,
                                       engine::Vec2 anchor = {0.5f, 0.5f});
    // A button with its picture and a label child named "<name>Label".
    static KButton* Button(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                           const std::string& pictureName, engine::Vec2 size, engine::Vec2 position,
                           const std::string& text = {}, engine::Vec2 anchor = {0.5f, 0.5f});
    // A badge node named "Alarm" at the parent's top-right corner, hidden.
    static AlarmUI* Badge(engine::Node& parent, const PictureLookup& pictures, float size = 40);
    // A bar ("<name>", with "Fill" and, when asked, "Value" children).
    static KSlider* Slider(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                           engine::Vec2 size, engine::Vec2 position, bool withText,
                           const std::string& fillPicture = "bar_fill");

    static engine::PicturePtr Get(const PictureLookup& pictures, const std::string& name);
};

}  // namespace game
