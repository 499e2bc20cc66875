#pragma once
#include "engine/render/Graphic.h"

namespace engine {

// Clips its node's subtree to the node's rectangle, for drawing and for pointer hits. It
// takes hits itself so that an empty part of a list can still be dragged.
class Mask : public Graphic {
public:
    Mask() { raycastTarget = true; }
    void Draw(DrawContext&) override {}
    bool ClipsChildren(Rect& canvasRect) const override;
};

}  // namespace engine
