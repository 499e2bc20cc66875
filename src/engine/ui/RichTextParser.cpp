/*
 * Turns marked-up text into runs of one style each, in three passes. Tokenize cuts the text into
 * plain pieces and recognised tags, MatchTags marks the tags that pair up properly, and Parse
 * walks the tokens with the styles now open. Tags that fail at any stage end up as visible text.
 * Tokens only view the caller's text, and the characters are copied when a run is made.
 */
#include "engine/ui/RichTextParser.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// Names must be in lower case, because ParseColor lowers its input before comparing. The array
// size must match the entries: a spare slot would have an empty name and match an empty value.
constexpr std::array<NamedColor, 22> kNamed{{
    {"aqua", 0x00FFFF},      {"black", 0x000000}, {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},      {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},      {"lightblue", 0xADD8E6}, {"lime", 0x00FF00}, {"magenta", 0xFF00FF},
    {"maroon", 0x800000},    {"navy", 0x000080},  {"olive", 0x808000},   {"orange", 0xFFA500},
    {"purple", 0x800080},    {"red", 0xFF0000},   {"silver", 0xC0C0C0},  {"teal", 0x008080},
    {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
}};

enum class Kind { Text, Open, Close };
enum class Tag { Bold, Italic, Size, Color, Align };

struct Token {
    Kind kind = Kind::Text;
    std::string_view raw;  // the source characters, shown when the tag turns out broken
    Tag tag = Tag::Bold;
    float size = 0;
    Color color;
    TextAlign align = TextAlign::Center;
    bool matched = false;
};

// Changes only ASCII letters and ignores the locale; other bytes pass through.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view v) {
    v = Trim(v);
    // Removes one pair of equal quotes. Spaces inside them stay, which a colour tolerates because
    // ParseColor trims again, but a size or an alignment does not.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

std::optional<Tag> TagName(std::string_view name) {
    std::string n = Lower(Trim(name));
    if (n == "b") return Tag::Bold;
    if (n == "i") return Tag::Italic;
    if (n == "size") return Tag::Size;
    if (n == "color") return Tag::Color;
    if (n == "align") return Tag::Align;
    return std::nullopt;
}

// Reads the inside of <...>; false when it is not a tag this parser knows.
bool ReadTag(std::string_view inside, Token& t) {
    if (!inside.empty() && inside.front() == '/') {
        // Everything after the slash must be the name, so a closing tag with a value is refused.
        auto tag = TagName(inside.substr(1));
        if (!tag) return false;
        t.kind = Kind::Close;
        t.tag = *tag;
        return true;
    }
    auto eq = inside.find('=');
    // Without an equals sign find returns npos, and substr then takes the whole inside as the
    // name.
    auto tag = TagName(inside.substr(0, eq));
    if (!tag) return false;
    t.kind = Kind::Open;
    t.tag = *tag;
    bool hasValue = eq != std::string_view::npos;
    std::string_view value = hasValue ? Unquote(inside.substr(eq + 1)) : std::string_view{};
    switch (*tag) {
        case Tag::Bold:
        case Tag::Italic:
            return !hasValue;
        case Tag::Size: {
            if (value.empty()) return false;
            float v = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // The number must use up the whole value, so "12px" fails. Writing the test as !(v >
            // 0) refuses NaN along with zero and negative sizes.
            if (ec != std::errc{} || end != value.data() + value.size() || !(v > 0) || v > 10000) return false;
            t.size = v;
            return true;
        }
        case Tag::Color: {
            auto c = RichTextParser::ParseColor(value);
            if (!c) return false;
            t.color = *c;
            return true;
        }
        case Tag::Align: {
            std::string v = Lower(value);
            if (v == "left") t.align = TextAlign::Left;
            else if (v == "center") t.align = TextAlign::Center;
            else if (v == "right") t.align = TextAlign::Right;
            else return false;
            return true;
        }
    }
    return false;
}

// textStart marks the first character not yet put into a token. It moves only when a tag is
// accepted, so a refused tag simply stays part of the text around it.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0, textStart = 0;
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token t;
        t.raw = s.substr(textStart, end - textStart);
        out.push_back(t);
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        size_t close = s.find('>', i + 1);
        // No '>' remains, so no further tag can be complete and the rest is text.
        if (close == std::string_view::npos) break;
        // A '<' inside is the start of the real tag: "a <<b>" keeps the first '<' as text.
        size_t inner = s.find('<', i + 1);
        if (inner != std::string_view::npos && inner < close) {
            i = inner;
            continue;
        }
        Token t;
        t.raw = s.substr(i, close - i + 1);
        if (ReadTag(s.substr(i + 1, close - i - 1), t)) {
            // The text before the tag must go out first to keep the tokens in source order.
            flushText(i);
            out.push_back(t);
            textStart = close + 1;
        }
        i = close + 1;
    }
    flushText(s.size());
    return out;
}

// Pairs tags with a stack, and a closing tag matches only the latest one still open. In
// "<b><i>x</b></i>" the </b> meets i on top and stays unmatched, while </i> then pairs with <i>.
// Both bold tags are shown as text. An opening tag that is never closed likewise blocks the ones
// outside it.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Kind::Open) {
            open.push_back(i);
        } else if (t.kind == Kind::Close && !open.empty() && tokens[open.back()].tag == t.tag) {
            tokens[open.back()].matched = t.matched = true;
            open.pop_back();
        }
    }
}

// What text looks like at one point; equality decides whether two pieces share a run. A size of 0
// means that no size tag is open.
struct Style {
    float size = 0;
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool operator==(const Style&) const = default;
};

}  // namespace

std::optional<Color> RichTextParser::ParseColor(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        uint32_t v = 0;
        auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // Parsing stops at the first character that is not a hex digit, so the end check refuses a
        // value such as #12345G.
        if (ec != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
        if (hex.size() == 6) return Color::Rgb(v);
        // The low byte is the alpha and the shift leaves the colour: #FF000080 is red with alpha
        // 128 / 255, about 0.5.
        return Color::Rgb(v >> 8, static_cast<float>(v & 0xFF) / 255.f);
    }
    std::string name = Lower(value);
    for (auto& n : kNamed)
        if (n.name == name) return Color::Rgb(n.rgb);
    return std::nullopt;
}

RichText RichTextParser::Parse(std::string_view text) {
    auto tokens = Tokenize(text);
    MatchTags(tokens);

    RichText out;
    std::vector<float> sizes;
    std::vector<Color> colors;
    int bold = 0;
    // The innermost open size and colour win, and closing a tag brings back the one around it.
    // Bold is a depth, so nested bold tags end only with the outermost.
    auto current = [&] {
        Style s;
        if (!sizes.empty()) s.size = sizes.back();
        if (!colors.empty()) {
            s.hasColor = true;
            s.color = colors.back();
        }
        s.bold = bold > 0;
        return s;
    };
    Style lastStyle;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        Style s = current();
        // Pieces of equal style are joined, so "a<i>b</i>c" gives a single run, as italic leaves
        // the style alone.
        if (!out.runs.empty() && s == lastStyle) {
            out.runs.back().text.append(piece);
            return;
        }
        TextRun run;
        run.text = std::string(piece);
        run.size = s.size;
        run.hasColor = s.hasColor;
        run.color = s.hasColor ? s.color : Color::White();
        run.bold = s.bold;
        out.runs.push_back(std::move(run));
        lastStyle = s;
    };
    for (const Token& t : tokens) {
        // Only matched tags get past this point. Each matched closing tag comes after its own
        // opening tag and the pairs nest, so the stacks below are never popped while empty.
        if (t.kind == Kind::Text || !t.matched) {
            append(t.raw);
            continue;
        }
        bool opening = t.kind == Kind::Open;
        switch (t.tag) {
            case Tag::Bold:
                bold += opening ? 1 : -1;
                break;
            case Tag::Italic:
                break;
            case Tag::Size:
                if (opening) sizes.push_back(t.size);
                else sizes.pop_back();
                break;
            case Tag::Color:
                if (opening) colors.push_back(t.color);
                else colors.pop_back();
                break;
            case Tag::Align:
                // Later align tags are dropped without being shown, and a closing one has no
                // effect.
                if (opening && !out.hasAlign) {
                    out.hasAlign = true;
                    out.align = t.align;
                }
                break;
        }
    }
    return out;
}

}  // namespace engine
