#pragma once

namespace game {

class BoxView;

// A box was pressed; the view is still counted on the field while listeners run.
struct OpenBox {
    BoxView* boxView = nullptr;
};

}  // namespace game
