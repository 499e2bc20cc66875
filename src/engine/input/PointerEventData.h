#pragma once
#include "engine/core/Math.h"

namespace engine {

// One pointer's state as handed to pointer handlers. Positions are window pixels, y down.
struct PointerEventData {
    int pointerId = 0;
    int button = 0;          // 0 left / touch, 1 right, 2 middle
    Vec2 position;           // where the pointer is now
    Vec2 pressPosition;      // where it went down
    Vec2 delta;              // movement since the previous event of this pointer
    bool dragging = false;   // a drag has begun for this press
    Vec2 scrollDelta;        // wheel notches (y > 0: away from the user); scroll events only
};

}  // namespace engine
