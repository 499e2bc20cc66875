#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"

namespace engine {

// Turns a label's text with markup into styled runs. Tags: <b>, <i> (accepted, drawn upright),
// <size=N>, <color=name>, <color=#RRGGBB>, <color=#RRGGBBAA> (values may be quoted),
// <align=left|center|right> (the first one sets the paragraph's alignment). A tag that is
// unknown, has a bad value, is never closed, or closes out of order is shown as plain text.
class RichTextParser {
public:
    static RichText Parse(std::string_view text);
    // A named colour ("yellow") or #RRGGBB / #RRGGBBAA.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
