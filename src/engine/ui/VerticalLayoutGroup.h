#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Stacks the active children top to bottom in their own heights.
class VerticalLayoutGroup : public LayoutGroup {
public:
    // Children take the inner width instead of their own.
    bool childControlWidth = false;
    // The node's height becomes the children's total (a list's content).
    bool fitContent = true;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    bool LayoutFlags(std::uint32_t& flags) const override;
};

}  // namespace engine
