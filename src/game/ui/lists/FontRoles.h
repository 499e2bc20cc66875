#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Keeps one font size per text role under its node (a window): every fitted label of a role
// takes the size the least roomy of them fits at, so two rows of a list never show their
// names at different sizes. A label's role is its fitter's `role`, or else its node's name.
class FontRoles : public engine::Component {
public:
    void LateUpdate(float) override { Apply(); }
    // Refits the labels whose text or box changed, then evens out each role's size.
    void Apply();

    std::string typeName() const override { return "FontRoles"; }
};

}  // namespace game
