#include "game/ui/controls/WindowStack.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/ui/controls/UIObject.h"

namespace game {
namespace {

// Later children draw over earlier ones and a node's children over the node, so the
// reverse of a parent-first walk meets what is drawn on top first.
engine::Node* FindTopmost(engine::Node& node) {
    if (!node.activeInHierarchy()) return nullptr;
    for (int i = node.childCount() - 1; i >= 0; --i)
        if (engine::Node* found = FindTopmost(*node.child(i))) return found;
    if (!WindowStack::IsCloseControl(node.name())) return nullptr;
    auto* button = node.GetComponent<engine::Button>();
    return button && button->IsInteractable() ? &node : nullptr;
}

}  // namespace

bool WindowStack::IsCloseControl(const std::string& name) {
    return name == "CloseButton" || name == "SpaceClose" || name == "HouseAdClose" || name == "PlanetLevelUpClose";
}

engine::Node* WindowStack::Topmost() const {
    for (engine::Node* overlay : overlays)
        if (overlay && overlay->activeInHierarchy()) return overlay;
    for (engine::Node* layer : layers) {
        if (!layer || !layer->activeInHierarchy()) continue;
        for (int i = layer->childCount() - 1; i >= 0; --i) {
            engine::Node* window = layer->child(i);
            // A window on its way out is no longer there for Back.
            auto* ui = window->GetComponent<UIObject>();
            if (ui && ui->IsShown()) return window;
        }
    }
    return nullptr;
}

engine::Node* WindowStack::CloseControlOf(engine::Node& window) { return FindTopmost(window); }

bool WindowStack::Back() const {
    engine::Node* top = Topmost();
    engine::Node* close = top ? CloseControlOf(*top) : nullptr;
    if (!close) return false;
    close->GetComponent<engine::Button>()->Press();
    return true;
}

}  // namespace game
