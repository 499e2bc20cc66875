#include "engine/render/Graphic.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

DrawKey Graphic::SortKey() const {
    float z = node()->position().z;
    if (!std::isfinite(z)) z = 0;  // a NaN would break the sort's ordering
    return {sortingOrder, z};
}

}  // namespace engine
