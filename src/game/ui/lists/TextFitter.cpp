#include "game/ui/lists/TextFitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "game/services/TranslateText.h"

namespace game {

namespace {

// The size of `text` on one line, in the label's style.
engine::Vec2 OneLine(engine::Text& label, const std::string& text) {
    const std::string whole = label.text;
    const bool wrap = label.wrap;
    label.text = text;
    label.wrap = false;
    const engine::Vec2 size = label.PreferredSize();
    label.text = whole;
    label.wrap = wrap;
    return size;
}

}  // namespace

bool TextFitter::Fits(engine::Text& label, const engine::Rect& box) {
    // Measured at one pixel per unit; drawn larger, hinting makes lines a few percent wider.
    // A few units to spare at each side as well, as a reader expects of a label.
    const float width = std::min(box.w * 0.94f, box.w - 8), height = box.h + 0.5f;
    if (!label.wrap) {
        const engine::Vec2 need = label.PreferredSize();
        return need.x <= width && need.y <= height;
    }
    // A wrapped label must not break inside a word, and its lines must fit the height.
    size_t start = 0;
    const std::string& text = label.text;
    while (start < text.size()) {
        size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start && OneLine(label, text.substr(start, end - start)).x > width) return false;
        start = end + 1;
    }
    return label.PreferredSize().y <= height;
}

std::string TextFitter::Hyphenate(engine::Text& label, const std::string& source, float width) {
    std::string out;
    size_t start = 0;
    while (start <= source.size()) {
        size_t end = source.find_first_of(" \n", start);
        if (end == std::string::npos) end = source.size();
        std::string word = source.substr(start, end - start);
        // A joined word too long for a line is broken after its hyphens, as a reader expects.
        if (word.find('-') != std::string::npos && OneLine(label, word).x > width) {
            std::string broken;
            for (size_t i = 0; i < word.size(); ++i) {
                broken += word[i];
                if (word[i] == '-' && i + 1 < word.size()) broken += '\n';
            }
            word = broken;
        }
        out += word;
        if (end < source.size()) out += source[end];
        start = end + 1;
    }
    return out;
}

void TextFitter::Refit(bool force) {
    auto* label = node() ? node()->GetComponent<engine::Text>() : nullptr;
    if (!label) return;
    const engine::Rect box = node()->CanvasRect();
    const bool changed = label->text != fittedText_;
    if (!force && !changed && std::fabs(box.w - fittedWidth_) < 0.5f) return;
    // A text set from outside is the new source; our own broken lines are not.
    if (changed) sourceText_ = label->text;
    fittedWidth_ = box.w;
    label->fontSize = maxSize;
    label->text = sourceText_;
    engine::Scene* s = scene();
    if (s && s->services() && s->services()->text && !sourceText_.empty()) {
        const float lineWidth = std::min(box.w * 0.94f, box.w - 8);
        // The size must hold in the other language too, so a switch does not resize the role.
        std::vector<std::string> texts{sourceText_};
        if (auto* translated = node()->GetComponent<TranslateText>(); translated && translated->TextIn("en") == sourceText_)
            texts.push_back(translated->TextIn("ru"));
        else if (translated && translated->TextIn("ru") == sourceText_)
            texts.push_back(translated->TextIn("en"));
        // One unit at a time: names are short, and the rasterizer keeps its measurements.
        for (const std::string& text : texts) {
            if (text.empty()) continue;
            for (;;) {
                label->text = label->wrap ? Hyphenate(*label, text, lineWidth) : text;
                if (label->fontSize <= minSize || Fits(*label, box)) break;
                label->fontSize -= 1;
            }
        }
        label->text = label->wrap ? Hyphenate(*label, sourceText_, lineWidth) : sourceText_;
    }
    fittedText_ = label->text;
    fittedSize_ = label->fontSize;
}

std::string TextFitter::Role() const { return !role.empty() || !node() ? role : node()->name(); }

}  // namespace game
