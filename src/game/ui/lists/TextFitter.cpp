#include "game/ui/lists/TextFitter.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"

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
    const float width = box.w * 0.94f, height = box.h + 0.5f;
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

void TextFitter::Refit(bool force) {
    auto* label = node() ? node()->GetComponent<engine::Text>() : nullptr;
    if (!label) return;
    const engine::Rect box = node()->CanvasRect();
    if (!force && label->text == fittedText_ && std::fabs(box.w - fittedWidth_) < 0.5f) return;
    fittedText_ = label->text;
    fittedWidth_ = box.w;
    label->fontSize = maxSize;
    engine::Scene* s = scene();
    if (!s || !s->services() || !s->services()->text || label->text.empty()) return;
    // One unit at a time: names are short, and the rasterizer keeps its measurements.
    while (label->fontSize > minSize && !Fits(*label, box)) label->fontSize -= 1;
}

}  // namespace game
