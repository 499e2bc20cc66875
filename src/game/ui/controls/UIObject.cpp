/*
 * Ties a window's visibility to its node: Show and Hide touch only the node's own flag, while
 * IsShown depends on the parents too.
 */
#include "game/ui/controls/UIObject.h"

#include "engine/core/Node.h"

namespace game {

engine::RectTransform& UIObject::UITransform() { return node()->rect(); }

void UIObject::Show() { node()->SetActive(true); }

void UIObject::Hide() { node()->SetActive(false); }

bool UIObject::IsShown() const { return node() && node()->activeInHierarchy(); }

}  // namespace game
