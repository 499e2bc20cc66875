#include "game/ui/pedia/StatusWindow.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/services/Analytics.h"

namespace game {

void StatusWindow::Show() {
    FitTextArea();
    if (scrollList && scrollList->content()) engine::LayoutGroup::ForceRebuild(*scrollList->content());
    if (scrollList) scrollList->setVerticalNormalizedPosition(1);
    UIObject::Show();
    Analytics::MenuStatus();
}

void StatusWindow::FitTextArea() {
    if (!textArea) return;
    engine::Node* n = textArea->node();
    if (n->parent()) engine::LayoutGroup::ForceRebuild(*n->parent());
    // Measured when a rasterizer is there; otherwise from the line count.
    const int lines = 1 + static_cast<int>(std::count(textArea->text.begin(), textArea->text.end(), '\n'));
    const float estimate = static_cast<float>(lines) * textArea->fontSize * 1.3f;
    const float measured = textArea->PreferredSize().y;
    n->editRect().sizeDelta.y = (measured > 0 ? measured : estimate) + 16;
    if (n->parent()) engine::LayoutGroup::ForceRebuild(*n->parent());
}

}  // namespace game
