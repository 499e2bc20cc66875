#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/IRaycastGroup.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) SetPressed(false);
    UpdateVisual();
}

void Selectable::FindGroups() const {
    groups_.clear();
    for (const Node* n = node(); n; n = n->parent())
        for (auto& c : n->components())
            if (auto* group = dynamic_cast<const IRaycastGroup*>(c.get())) groups_.emplace_back(c.get(), group);
    const Scene* s = scene();
    groupsVersion_ = s ? s->structureVersion() : 0;
}

bool Selectable::GroupsAllowInteraction() const {
    // Asked every frame: the walk up the tree is made again only when the tree changed.
    const Scene* s = scene();
    if (!s || groupsVersion_ != s->structureVersion()) FindGroups();
    for (auto [c, group] : groups_)
        if (c->isActiveAndEnabled() && !group->Interactable()) return false;
    return true;
}

UIGraphic* Selectable::targetGraphic() const {
    if (targetSet_) return targetLife_.expired() ? nullptr : target_;
    if (!node()) return nullptr;
    // Looked at every frame; adding or removing a component bumps the version, so the one
    // kept is never a destroyed one.
    const Scene* s = node()->scene();
    if (!s) return node()->GetComponent<UIGraphic>();
    if (ownGraphicVersion_ != s->structureVersion()) {
        ownGraphic_ = node()->GetComponent<UIGraphic>();
        ownGraphicVersion_ = s->structureVersion();
    }
    return ownGraphic_;
}

void Selectable::setTargetGraphic(UIGraphic* graphic) {
    if (UIGraphic* old = targetGraphic()) old->stateTint = Color::White();
    target_ = graphic;
    targetLife_ = graphic ? graphic->lifetime() : std::weak_ptr<const void>{};
    targetSet_ = true;
    UpdateVisual();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerUp(PointerEventData&) { SetPressed(false); }

void Selectable::OnDisable() { SetPressed(false); }

inline void Selectable::ApplyTint(UIGraphic& g) const {
    const Color* tint = &normalColor;
    if (transition != Transition::None) {
        // Disabled controls are dimmed whatever their press feedback.
        if (!IsInteractable()) tint = &disabledColor;
        else if (pressed_ && transition == Transition::ColorTint) tint = &pressedColor;
    }
    g.stateTint = *tint;
}

void Selectable::LateUpdate(float) {
    // The colours and the transition are plain fields that may change any frame, so the tint is
    // worked out every frame; only finding the graphic waits for the tree to change.
    const Scene* s = scene();
    if (lookGraphic_ && s && lookVersion_ == s->structureVersion()) {
        ApplyTint(*lookGraphic_);
        return;
    }
    UpdateVisual();
}

void Selectable::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    if (transition == Transition::Scale && node()) {
        if (pressed) {
            restScale_ = node()->localScale();
            node()->setLocalScale(restScale_ * pressedScale);
            scaled_ = true;
        } else if (scaled_) {
            node()->setLocalScale(restScale_);
            scaled_ = false;
        }
    }
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    UIGraphic* g = targetGraphic();
    const Scene* s = scene();
    lookGraphic_ = s ? g : nullptr;
    lookVersion_ = s ? s->structureVersion() : 0;
    if (g) ApplyTint(*g);
}

}  // namespace engine
