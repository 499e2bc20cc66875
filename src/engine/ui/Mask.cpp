/*
 * Hands out the node's canvas rectangle as the clip area.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Node.h"

namespace engine {

bool Mask::ClipsChildren(Rect& canvasRect) const {
    canvasRect = node()->CanvasRect();
    return true;
}

}  // namespace engine
