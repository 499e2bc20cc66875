#include "engine/ui/Selectable.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/IRaycastGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// The scene's enabled controls; the watcher stays awake and looks again for all of them when
// the tree or a canvas group changed.
struct SelectableWatch {
    std::vector<Selectable*> members;  // oldest first
    Selectable* watcher = nullptr;
    unsigned long long version = 0;
    unsigned long long groupsClock = 0;

    static std::unordered_map<const Scene*, SelectableWatch>& All() {
        // Never destroyed: a scene kept in a static may end after it.
        static auto* all = new std::unordered_map<const Scene*, SelectableWatch>;
        return *all;
    }

    void LookAgainIfChanged(const Scene& scene) {
        const unsigned long long v = scene.structureVersion();
        const unsigned long long g = CanvasGroup::interactionClock();
        if (v == version && g == groupsClock) return;
        version = v;
        groupsClock = g;
        // One that joined this frame puts its look on in its own LateUpdate.
        for (Selectable* m : members)
            if (!m->lookDue_) m->UpdateVisual();
    }
};

// One never disabled (its node the scene's root, which a scene's end does not disable) must not
// stay among the members.
Selectable::~Selectable() { Leave(); }

void Selectable::Join() {
    Scene* s = scene();
    if (!s || watch_) return;
    auto [it, fresh] = SelectableWatch::All().try_emplace(s);
    SelectableWatch& w = it->second;
    w.members.push_back(this);
    watch_ = &w;
    lookDue_ = true;
    if (!w.watcher) {
        w.watcher = this;
        w.version = s->structureVersion();
        w.groupsClock = CanvasGroup::interactionClock();
    }
}

void Selectable::Leave() {
    SelectableWatch* w = watch_;
    if (!w) return;
    watch_ = nullptr;
    std::erase(w->members, this);
    if (w->members.empty()) {
        SelectableWatch::All().erase(scene());
        return;
    }
    if (w->watcher != this) return;
    // The oldest is the likeliest to stay (a main-screen control rather than a window's).
    w->watcher = w->members.front();
    w->watcher->Wake();
}

void Selectable::setTransition(Transition value) {
    transition_ = value;
    UpdateVisual();
}

void Selectable::setNormalColor(Color value) {
    normalColor_ = value;
    UpdateVisual();
}

void Selectable::setPressedColor(Color value) {
    pressedColor_ = value;
    UpdateVisual();
}

void Selectable::setDisabledColor(Color value) {
    disabledColor_ = value;
    UpdateVisual();
}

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
    if (UIGraphic* old = targetGraphic()) old->stateTint_ = Color::White();
    target_ = graphic;
    targetLife_ = graphic ? graphic->lifetime() : std::weak_ptr<const void>{};
    targetSet_ = true;
    UpdateVisual();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerUp(PointerEventData&) { SetPressed(false); }

// Awake for its first LateUpdate, which puts its look on; it sleeps from the next.
void Selectable::OnEnable() { Join(); }

void Selectable::OnDisable() {
    Leave();
    SetPressed(false);
}

inline void Selectable::ApplyTint(UIGraphic& g) const {
    const Color* tint = &normalColor_;
    if (transition_ != Transition::None) {
        // Disabled controls are dimmed whatever their press feedback.
        if (!IsInteractable()) tint = &disabledColor_;
        else if (pressed_ && transition_ == Transition::ColorTint) tint = &pressedColor_;
    }
    g.stateTint_ = *tint;
}

void Selectable::LateUpdate(float) {
    if (lookDue_ || !watch_) {
        lookDue_ = false;
        UpdateVisual();
    }
    if (!watch_) return;
    if (watch_->watcher == this) watch_->LookAgainIfChanged(*scene());
    else Sleep();
}

void Selectable::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    if (transition_ == Transition::Scale && node()) {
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
    if (UIGraphic* g = targetGraphic()) ApplyTint(*g);
}

}  // namespace engine
