#pragma once
#include "engine/ui/LayoutGroup.h"

namespace game {

// Lays its active children out in rows of equal cells, as many to a row as the width allows,
// each row centred; its own height becomes the rows' total. The width it fills is its
// parent's, less `parentInset`, so a grid inside a list is right on the list's first layout.
class GridLayout : public engine::LayoutGroup {
public:
    engine::Vec2 cellSize{100, 100};
    engine::Vec2 cellSpacing{8, 8};
    float parentInset = 0;

    void SetLayoutVertical() override;
    int Columns(float width) const;

    std::string typeName() const override { return "GridLayout"; }
};

}  // namespace game
