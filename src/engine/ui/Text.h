#pragma once
#include <string>

#include "engine/render/TextRasterizer.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/TextString.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// A text label. The text may carry markup (see RichTextParser); it is drawn through the
// frame's text rasterizer and placed in the node's rectangle by its alignments. Labels let
// pointer hits through unless raycastTarget is set.
class Text : public UIGraphic {
public:
    Text() { raycastTarget = false; }

    TextString text;
    float fontSize = 24;  // canvas units
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    bool wrap = true;     // wrap at the rectangle's width
    bool richText = true;
    bool bold = false;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;  // canvas units

    // The parsed text, cached until the text changes.
    const RichText& rich();
    // The request for a given scale (output pixels per canvas unit).
    TextLayoutRequest BuildRequest(float canvasScale);
    // Size the text needs in canvas units at the node's width (0 x 0 without a rasterizer).
    Vec2 PreferredSize();

    void Draw(DrawContext& ctx) override;
    bool CanvasBounds(Rect& canvasRect) const override;

private:
    std::string parsedSource_;
    bool parsedRich_ = true;
    bool parsed_ = false;
    RichText rich_;
};

}  // namespace engine
