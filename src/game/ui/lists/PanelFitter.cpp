#include "game/ui/lists/PanelFitter.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace game {

void PanelFitter::OnEnable() {
    // Fit reads the rows' height, so they must be laid out first.
    if (fitRows) engine::LayoutGroup::ForceRebuild(*fitRows);
    Fit();
}

void PanelFitter::Fit() {
    engine::Node* n = node();
    if (!n || !n->isUI() || !n->parent()) return;
    const engine::Rect parent = n->parent()->CanvasRect();
    engine::Vec2 size{std::min(maxSize.x, parent.w - 2 * margin.x), std::min(maxSize.y, parent.h - 2 * margin.y)};
    if (fitRows) size.y = std::min(size.y, std::max(minHeight, fitRows->CanvasRect().h + chrome));
    size.x = std::max(size.x, 1.f);
    size.y = std::max(size.y, 1.f);
    n->editRect().sizeDelta = size;
}

}  // namespace game
