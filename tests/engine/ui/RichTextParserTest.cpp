/*
 * Feeds markup strings to RichTextParser::Parse and compares the runs it returns. A run is turned
 * into a short string first, so that each table row shows the input beside the expected text,
 * size, colour and weight. A second test covers alignment, which belongs to the parsed text as a
 * whole and not to a run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichTextParser.h"

using namespace engine;

namespace {

// A run written as text|size|#rrggbb or "-" for the label colour|b when bold.
std::string Describe(const TextRun& r) {
    char color[16] = "-";
    // Adding 0.5 before the cast rounds each channel to the nearest byte, so 1.0 gives 255, or ff.
    // Alpha is not printed, which is why #00FF0080 is expected as #00ff00.
    if (r.hasColor)
        std::snprintf(color, sizeof color, "#%02x%02x%02x", static_cast<int>(r.color.r * 255 + 0.5f),
                      static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
    // A size of 0 stands for a run without a size tag, as in plain|0|-.
    return r.text + "|" + std::to_string(static_cast<int>(r.size)) + "|" + color + (r.bold ? "|b" : "");
}

TEST(RichTextParserTest, RunsForMarkup) {
    struct Case {
        const char* input;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"", {}},
        {"plain", {"plain|0|-"}},
        {"12.5K<size=20> c/sec</size>", {"12.5K|0|-", " c/sec|20|-"}},
        {"<color=\"yellow\">Earth</color>\n", {"Earth|0|#ffff00", "\n|0|-"}},
        {"<color=#FF0000>a<b>b<size=10>c</size></b></color>d",
         {"a|0|#ff0000", "b|0|#ff0000|b", "c|10|#ff0000|b", "d|0|-"}},
        {"<color=#00FF0080>x</color>", {"x|0|#00ff00"}},
        {"<COLOR=Red>x</color>", {"x|0|#ff0000"}},
        // Unknown, malformed, unclosed and crossed tags stay as text.
        {"<blink>x</blink>", {"<blink>x</blink>|0|-"}},
        {"<size=big>x</size>", {"<size=big>x</size>|0|-"}},
        {"<color=#12345>x</color>", {"<color=#12345>x</color>|0|-"}},
        {"<b>never closed", {"<b>never closed|0|-"}},
        {"a</b>c", {"a</b>c|0|-"}},
        {"<b><size=5>x</b></size>", {"<b>|0|-", "x</b>|5|-"}},
        {"1 < 2 > 0", {"1 < 2 > 0|0|-"}},
        {"a <<b>c</b>", {"a <|0|-", "c|0|-|b"}},
        {"tail <", {"tail <|0|-"}},
        {"<i>x</i>", {"x|0|-"}},
    };
    for (const Case& c : cases) {
        RichText rt = RichTextParser::Parse(c.input);
        std::vector<std::string> got;
        for (auto& r : rt.runs) got.push_back(Describe(r));
        // Comparing whole vectors also catches a wrong number or order of runs.
        EXPECT_EQ(got, c.runs) << "input: " << c.input;
    }
}

TEST(RichTextParserTest, FirstAlignTagSetsTheParagraph) {
    RichText rt = RichTextParser::Parse("<color=\"yellow\">P</color><align=\"left\">\n\tcat - 3\n</align>");
    EXPECT_TRUE(rt.hasAlign);
    EXPECT_EQ(rt.align, TextAlign::Left);
    // An unknown value leaves hasAlign false instead of picking a default.
    EXPECT_FALSE(RichTextParser::Parse("<align=\"middle\">x</align>").hasAlign);
    EXPECT_EQ(RichTextParser::Parse("<align=right>x</align>").align, TextAlign::Right);
}

}  // namespace
