/*
 * Places the active UI children in centred rows of equal cells and sets the node's own height to
 * fit them. The width decides the columns, the columns decide the rows, and the rows decide the
 * height.
 */
#include "game/ui/lists/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"

namespace game {

int GridLayout::Columns(float width) const {
    const float inner = width - padding.left - padding.right;
    // n cells need only n - 1 gaps, so one gap is added before dividing: with the default sizes an
    // inner width of 424 gives 432 / 108 = 4. At least one column is kept, so the divisions by it
    // are valid.
    return std::max(1, static_cast<int>((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x)));
}

void GridLayout::SetLayoutVertical() {
    engine::Node* self = node();
    std::vector<engine::Node*> cells;
    for (auto& ch : self->children())
        if (ch->activeSelf() && ch->isUI()) cells.push_back(ch.get());
    const float width = self->parent() && self->parent()->isUI() ? self->parent()->CanvasRect().w - parentInset
                                                                  : self->CanvasRect().w;
    const int columns = Columns(width);
    // Rounds up: 9 cells in 4 columns give 12 / 4 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const float height =
        padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y;
    SetOwnSize(true, height);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const int row = i / columns, col = i % columns;
        // The last row may be short: with 9 cells in 4 columns, row 2 holds 9 - 8 = 1.
        const int inRow = std::min(columns, static_cast<int>(cells.size()) - row * columns);
        const float rowWidth = inRow * cellSize.x + (inRow - 1) * cellSpacing.x;
        const float left = (width - rowWidth) / 2 + col * (cellSize.x + cellSpacing.x);
        const float top = padding.top + row * (cellSize.y + cellSpacing.y);
        PlaceChild(*cells[static_cast<size_t>(i)], left, top, cellSize.x, cellSize.y);
    }
}

}  // namespace game
