#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "game/ui/PictureLookup.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class KButton;

// Placement helpers for list rows whose width follows the list: pieces are pinned to the
// row's left or right edge, or span between two insets, at a distance from the row's top.
class RowLayout {
public:
    // Spans the parent from `left` to `right` (insets), its top `top` below the parent's top.
    static engine::RectTransform Span(float left, float right, float top, float height);
    // Pinned to the left edge: its left side `left` in, its centre `centreFromTop` down.
    static engine::RectTransform Left(float left, float centreFromTop, engine::Vec2 size);
    // Pinned to the right edge.
    static engine::RectTransform Right(float right, float centreFromTop, engine::Vec2 size);

    // A row's background ("cell"), filling the row.
    static engine::Image* Background(engine::Node& row, const PictureLookup& pictures);
    // A label aligned left, wrapping inside its box.
    static engine::Text* LeftLabel(engine::Node& parent, const std::string& name, const engine::RectTransform& rect,
                                   float fontSize, engine::Color color, bool bold = false);
    // Lets the label's font shrink (down to minSize) when its text does not fit.
    static void Fit(engine::Text& label, float minSize);
    // A price button: its face, a currency icon on the left and the price beside it.
    static KButton* PriceButton(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                const std::string& face, const std::string& icon, const engine::RectTransform& rect,
                                float fontSize);
};

}  // namespace game
