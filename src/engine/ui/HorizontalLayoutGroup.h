#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lines the active children up left to right in their own widths.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    // Children take the inner height instead of their own.
    bool childControlHeight = false;
    // The node's width becomes the children's total.
    bool fitContent = true;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    bool LayoutFlags(std::uint32_t& flags) const override;
};

}  // namespace engine
