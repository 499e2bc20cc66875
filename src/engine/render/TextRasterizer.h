#pragma once
#include <memory>

#include "engine/render/Picture.h"
#include "engine/render/TextStyle.h"

namespace engine {

struct TextLayoutRequest {
    RichText text;
    float fontSize = 24;     // pixels, already scaled to the output
    float runSizeScale = 1;  // multiplies TextRun::size (given at 1x) into output pixels
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    int maxWidth = 0;        // wrap width in pixels; 0 = no wrapping
    bool bold = false;
    Color outline = Color::Clear();  // drawn when alpha > 0
    float outlineWidth = 0;
};

// Turns styled text into a picture (SDL_ttf in the real backends). Results are cached by
// the implementation; callers may ask every frame. The picture is as wide as the widest
// line, each line aligned within it; Render gives null for text with nothing to show.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual PicturePtr Render(const TextLayoutRequest& request) = 0;
    // Size the text would take, in pixels.
    virtual Vec2 Measure(const TextLayoutRequest& request) = 0;
};

}  // namespace engine
