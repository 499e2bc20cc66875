#include "game/ui/controls/UIObject.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

engine::Node::RectEdit UIObject::UITransform() { return node()->editRect(); }

void UIObject::Show() {
    if (closing_) {
        // Opened again while it closes: it pops open again.
        closing_ = false;
        EndPop();
    }
    node()->SetActive(true);
    Pop();
}

void UIObject::Hide() {
    if (closing_) return;
    if (Close()) return;
    EndPop();
    node()->SetActive(false);
}

bool UIObject::IsShown() const {
    if (!node() || !node()->activeInHierarchy()) return false;
    for (const engine::Node* n = node(); n; n = n->parent())
        if (auto* window = n->GetComponent<UIObject>(); window && window->closing_) return false;
    return true;
}

void UIObject::OnDestroy() {
    closing_ = false;
    EndPop();
}

bool UIObject::Close() {
    engine::Node* n = node();
    if (!popGroup_ || !n || !scene() || !n->activeInHierarchy()) return false;
    EndPop();
    closing_ = true;
    engine::CanvasGroup* group = popGroup_;
    group->blocksRaycasts = false;
    group->setInteractable(false);
    popFade_ = engine::Tweens::To(
                   *scene(), [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.f, CLOSE_SECONDS)
                   .SetEase(engine::Ease::InQuad)
                   .SetUpdate(true)
                   .SetTarget(this)
                   .OnComplete([this, life = lifetime()] {
                       if (!life.expired()) FinishClose();
                   });
    if (engine::Node* panel = n->FindPath("Panel"))
        popScale_ = engine::Tweens::Scale(panel, POP_START_SCALE, CLOSE_SECONDS).SetEase(engine::Ease::InQuad).SetUpdate(true);
    return true;
}

void UIObject::FinishClose() {
    if (!closing_) return;
    closing_ = false;
    node()->SetActive(false);
    EndPop();
}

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
    // Hidden or gone mid-motion: the next opening starts from the full window.
    if (popFade_.IsActive()) popFade_.Kill(false);
    if (popScale_.IsActive()) popScale_.Kill(false);
    if (!popGroup_) return;
    if (engine::Node* panel = node() ? node()->FindPath("Panel") : nullptr) panel->setLocalScale({1, 1, 1});
    {
        popGroup_->alpha = 1;
        popGroup_->blocksRaycasts = true;
        popGroup_->setInteractable(true);
    }
}

}  // namespace game
