#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace game {

// Base of every window: showing and hiding is activating and deactivating its node.
class UIObject : public engine::Component {
public:
    engine::Node::RectEdit UITransform();

    virtual void Show();
    virtual void Hide();

    // Shown and not inside a hidden parent.
    bool IsShown() const;

    std::string typeName() const override { return "UIObject"; }
};

}  // namespace game
