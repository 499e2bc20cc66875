#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace game {

// Shrinks its label's font, from `maxSize` down to `minSize` at most, until the text fits the
// label's box; refits when the text or the box's width changes. Without a text rasterizer
// (a headless test) the label keeps `maxSize`. Under a FontRoles the label's size is the
// smallest its role needs (see FontRoles), and this fitter only measures.
class TextFitter : public engine::Component {
public:
    float maxSize = 24;
    float minSize = 14;
    // Labels of one role share a size; empty means the node's name.
    std::string role;
    // Set by the FontRoles above, which then refits this label itself.
    bool governed = false;

    void LateUpdate(float) override {
        if (!governed) Refit(false);
    }
    // Fits now (after the caller changed the text and laid the row out).
    void Refit(bool force = true);
    // The size this label's own text fits at (negative before its first fit).
    float fittedSize() const { return fittedSize_; }
    std::string Role() const;
    // The text fits the box: each word on a line of its own at most, the lines within the height.
    static bool Fits(engine::Text& label, const engine::Rect& box);
    // The text with its hyphenated words broken after the hyphen where they are wider than
    // `width` on one line.
    static std::string Hyphenate(engine::Text& label, const std::string& source, float width);

    std::string typeName() const override { return "TextFitter"; }

private:
    std::string sourceText_;
    std::string fittedText_;
    float fittedWidth_ = -1;
    float fittedSize_ = -1;  // not fitted yet
};

}  // namespace game
