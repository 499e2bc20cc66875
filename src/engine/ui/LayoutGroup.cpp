#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

void RebuildTree(Node& node) {
    if (!node.activeInHierarchy()) return;
    for (int i = 0; i < node.childCount(); ++i) RebuildTree(*node.child(i));
    for (auto& c : node.components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->isActiveAndEnabled()) g->Rebuild();
}

}  // namespace

void LayoutGroup::Rebuild() {
    CalculateLayoutInputHorizontal();
    SetLayoutHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutVertical();
}

void LayoutGroup::ForceRebuild(Node& root) { RebuildTree(root); }

void LayoutGroup::LateUpdate(float) {
    for (Node* n = node()->parent(); n; n = n->parent())
        for (auto& c : n->components())
            if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->isActiveAndEnabled()) return;
    RebuildTree(*node());
}

float LayoutGroup::HorizontalFraction(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}

float LayoutGroup::VerticalFraction(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}

void LayoutGroup::PlaceChild(Node& child, float left, float top, float width, float height) {
    RectTransform& r = child.rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = {width, height};
    r.anchoredPosition = {left + width * r.pivot.x, -(top + height * (1 - r.pivot.y))};
}

void LayoutGroup::SetOwnSize(bool vertical, float size) {
    Node* self = node();
    Rect parent;
    if (self->parent() && self->parent()->isUI()) {
        parent = self->parent()->CanvasRect();
    } else {
        Vec2 c = self->scene()->canvasSize();
        parent = {0, 0, c.x, c.y};
    }
    RectTransform& r = self->rect();
    if (vertical)
        r.sizeDelta.y = size - parent.h * (r.anchorMax.y - r.anchorMin.y);
    else
        r.sizeDelta.x = size - parent.w * (r.anchorMax.x - r.anchorMin.x);
}

}  // namespace engine
