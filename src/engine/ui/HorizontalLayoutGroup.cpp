/*
 * Lays the active UI children in a row in two walks over them. The first adds up widths, spacing
 * and padding, and the second places each child where the one before it ended.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Node.h"

namespace engine {

bool HorizontalLayoutGroup::LayoutFlags(std::uint32_t& flags) const {
    flags = (childControlHeight ? 1u : 0u) | (fitContent ? 2u : 0u);
    return true;
}

void HorizontalLayoutGroup::SetLayoutVertical() {}

// Both axes are placed here: a child's column depends on the widths before it.
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    Node* self = node();
    float total = padding.left + padding.right;
    int n = 0;
    for (auto& ch : self->children()) {
        if (!ch->activeSelf() || !ch->isUI()) continue;
        total += ch->CanvasRect().w + (n > 0 ? spacing : 0);
        ++n;
    }
    if (fitContent) SetOwnSize(false, total);
    Rect box = self->CanvasRect();
    float innerH = box.h - padding.top - padding.bottom;
    // The box is read after any fitting, so it has the final width. Spare width shifts the whole
    // row: a box of 300, a total of 200 and centre alignment start it 50 past the padding.
    float left = padding.left + (box.w - total) * HorizontalFraction(childAlignment);
    float vy = VerticalFraction(childAlignment);
    for (auto& ch : self->children()) {
        if (!ch->activeSelf() || !ch->isUI()) continue;
        Rect r = ch->CanvasRect();
        float h = childControlHeight ? innerH : r.h;
        PlaceChild(*ch, left, padding.top + (innerH - h) * vy, r.w, h);
        left += r.w + spacing;
    }
}

}  // namespace engine
