/*
 * Sets the panel's size to the smaller of its maximum and the canvas less the margin, separately
 * for each axis.
 */
#include "game/ui/missions/PanelFitter.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace game {

void PanelFitter::Fit() {
    engine::Scene* s = scene();
    if (!s) return;
    const engine::Vec2 canvas = s->canvasSize();
    node()->rect().sizeDelta = {std::min(maxSize.x, canvas.x - margin.x), std::min(maxSize.y, canvas.y - margin.y)};
}

}  // namespace game
