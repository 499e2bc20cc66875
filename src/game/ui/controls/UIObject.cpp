#include "game/ui/controls/UIObject.h"

#include "engine/core/Node.h"

namespace game {

engine::Node::RectEdit UIObject::UITransform() { return node()->editRect(); }

void UIObject::Show() { node()->SetActive(true); }

void UIObject::Hide() { node()->SetActive(false); }

bool UIObject::IsShown() const { return node() && node()->activeInHierarchy(); }

}  // namespace game
