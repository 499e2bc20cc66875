/*
 * Places the active UI children one below another, entirely in the vertical pass. A first loop
 * sums padding, heights and gaps, and a second walks the same children and positions them.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Node.h"

namespace engine {

bool VerticalLayoutGroup::LayoutFlags(std::uint32_t& flags) const {
    // Bit 0 reports the width control and bit 1 the height fitting, so both together give 3.
    flags = (childControlWidth ? 1u : 0u) | (fitContent ? 2u : 0u);
    return true;
}

void VerticalLayoutGroup::SetLayoutHorizontal() {}

// Both axes are placed here: a child's row depends on the heights above it.
void VerticalLayoutGroup::SetLayoutVertical() {
    Node* self = node();
    float total = padding.top + padding.bottom;
    int n = 0;
    for (auto& ch : self->children()) {
        if (!ch->activeSelf() || !ch->isUI()) continue;
        total += ch->CanvasRect().h + (n > 0 ? spacing : 0);
        ++n;
    }
    // The box is read only after this resize, so the free height below is measured against the new
    // size.
    if (fitContent) SetOwnSize(true, total);
    Rect box = self->CanvasRect();
    float innerW = box.w - padding.left - padding.right;
    // Heights 40 and 60, spacing 10 and padding 5 above and below total 120. In a box of 200 with
    // fraction 0.5, top starts at 5 + 80 * 0.5 = 45.
    float top = padding.top + (box.h - total) * VerticalFraction(childAlignment);
    float hx = HorizontalFraction(childAlignment);
    for (auto& ch : self->children()) {
        if (!ch->activeSelf() || !ch->isUI()) continue;
        Rect r = ch->CanvasRect();
        float w = childControlWidth ? innerW : r.w;
        PlaceChild(*ch, padding.left + (innerW - w) * hx, top, w, r.h);
        top += r.h + spacing;
    }
}

}  // namespace engine
