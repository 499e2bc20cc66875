#include "game/ui/controls/UIObject.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

engine::RectTransform& UIObject::UITransform() { return node()->rect(); }

void UIObject::Show() {
    node()->SetActive(true);
    Pop();
}

void UIObject::Hide() {
    EndPop();
    node()->SetActive(false);
}

bool UIObject::IsShown() const { return node() && node()->activeInHierarchy(); }

void UIObject::OnDestroy() { EndPop(); }

void UIObject::Pop() {
    engine::Node* n = node();
    if (!n || !scene() || !n->activeInHierarchy()) return;
    // A part of a window shows with its window.
    for (engine::Node* p = n->parent(); p; p = p->parent())
        if (p->GetComponent<UIObject>()) return;
    // Shown again while it pops (a refill): it goes on from where it stands.
    if (IsPopping()) return;
    if (!popGroup_) {
        // A window that fades itself already keeps its own group.
        if (n->GetComponent<engine::CanvasGroup>()) return;
        popGroup_ = n->AddComponent<engine::CanvasGroup>();
    }
    engine::CanvasGroup* group = popGroup_;
    group->alpha = 0;
    popFade_ = engine::Tweens::To(
                   *scene(), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.f, POP_SECONDS)
                   .SetEase(engine::Ease::OutQuad)
                   .SetUpdate(true)
                   .SetTarget(this);
    if (engine::Node* panel = n->FindPath("Panel")) {
        panel->setLocalScale({POP_START_SCALE, POP_START_SCALE, 1});
        popScale_ = engine::Tweens::Scale(panel, 1.f, POP_SECONDS).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void UIObject::EndPop() {
    // Hidden or gone mid-pop: the next opening starts from the full window.
    if (popFade_.IsActive()) popFade_.Kill(true);
    if (popScale_.IsActive()) popScale_.Kill(true);
    if (popGroup_) popGroup_->alpha = 1;
}

}  // namespace game
