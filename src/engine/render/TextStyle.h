#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A run of text with one style, as produced by the rich-text parser.
struct TextRun {
    std::string text;  // UTF-8; '\n' breaks the line
    float size = 0;    // font size in pixels at 1x; 0 = the label's size
    Color color;
    bool hasColor = false;  // false = the label's colour
    bool bold = false;
};

// A paragraph: runs plus the alignment its <align> tag asked for (or the label's).
struct RichText {
    std::vector<TextRun> runs;
    bool hasAlign = false;
    TextAlign align = TextAlign::Center;
};

}  // namespace engine
