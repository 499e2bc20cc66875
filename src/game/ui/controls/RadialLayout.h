#pragma once
#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {
class Node;
}

namespace game {

// Places its children on a circle: the first at StartAngle, the others spread by the span
// between MinAngle and MaxAngle (degrees, counter-clockwise from the right).
class RadialLayout : public engine::LayoutGroup {
public:
    float fDistance = 100;
    float MinAngle = 0;
    float MaxAngle = 360;
    float StartAngle = 0;

    void OnEnable() override;
    void CalculateLayoutInputHorizontal() override { CalculateRadial(); }
    void CalculateLayoutInputVertical() override { CalculateRadial(); }
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

    void CalculateRadial();

    // The children this layout placed last time.
    const std::vector<engine::Node*>& drivenChildren() const { return driven_; }

    std::string typeName() const override { return "RadialLayout"; }

private:
    std::vector<engine::Node*> driven_;
};

}  // namespace game
