#pragma once
#include "engine/core/Component.h"

namespace game {

// A row of star images (its children): as many shown as there are rewards waiting.
class StarsHolder : public engine::Component {
public:
    void ShowStars(int count);
    void HideAllStars();
    // The first `count` stars set to `active`; nothing when there are fewer stars.
    void SetActiveStars(int count, bool active);
    int StarCount() const;

    std::string typeName() const override { return "StarsHolder"; }
};

}  // namespace game
