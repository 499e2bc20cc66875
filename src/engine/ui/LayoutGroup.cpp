#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Visits children before the node's own layouts, so a parent measures sizes its children have
// already set. An inactive node ends the walk for its whole subtree.
void RebuildTree(Node& node) {
    if (!node.activeInHierarchy()) return;
    for (int i = 0; i < node.childCount(); ++i) RebuildTree(*node.child(i));
    for (auto& c : node.components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->isActiveAndEnabled()) g->Rebuild();
}

// Same order as RebuildTree, but inactive and disabled layouts are kept too; LateUpdate checks
// their state each time it uses the list.
void CollectGroups(Node& node, std::vector<LayoutGroup*>& out) {
    for (int i = 0; i < node.childCount(); ++i) CollectGroups(*node.child(i), out);
    for (auto& c : node.components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) out.push_back(g);
}

}  // namespace

void LayoutGroup::Capture(Inputs& out) const {
    out.skippable = LayoutFlags(out.flags);
    // The rest of out keeps its old contents here, so the skippable flag must be checked before
    // anything else is read, as Same does.
    if (!out.skippable) return;
    const Node* self = node();
    out.padding = padding;
    out.spacing = spacing;
    out.childAlignment = childAlignment;
    if (self->parent() && self->parent()->isUI()) {
        out.parentRect = self->parent()->CanvasRect();
    } else {
        Vec2 c = self->scene()->canvasSize();
        // Without a UI parent the whole canvas stands in as the parent rectangle, as it does in
        // SetOwnSize.
        out.parentRect = {0, 0, c.x, c.y};
    }
    const RectTransform* own = self->rectOrNull();
    out.ui = own != nullptr;
    out.rect = own ? *own : RectTransform{};
    out.children.clear();
    for (auto& ch : self->children()) {
        const RectTransform* r = ch->rectOrNull();
        out.children.push_back({ch.get(), r ? *r : RectTransform{}, r != nullptr, ch->activeSelf()});
    }
}

bool LayoutGroup::Same(const Inputs& a, const Inputs& b) {
    // A layout that cannot describe its inputs never equals anything, so it never settles and runs
    // each time.
    if (!a.skippable || !b.skippable) return false;
    if (a.flags != b.flags || !SameBits(a.padding, b.padding) || !SameBits(a.spacing, b.spacing) ||
        a.childAlignment != b.childAlignment || !SameBits(a.parentRect, b.parentRect) || a.ui != b.ui ||
        !SameBits(a.rect, b.rect) || a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.children.size(); ++i) {
        const ChildInput& x = a.children[i];
        const ChildInput& y = b.children[i];
        if (x.node != y.node || x.ui != y.ui || x.active != y.active || !SameBits(x.rect, y.rect)) return false;
    }
    return true;
}

void LayoutGroup::NoteCaptured() {
    // Every rectangle Capture reads (this node's, its parent's chain, its children's) is in the
    // subtree of its outermost UI ancestor, whose stamp grows with any of them and with
    // children joining or leaving.
    stamp_ = node()->canvasRectStamp();
    stampSeenAt_ = Node::rectClock();
    // The canvas size is kept beside the stamp because StillAsCaptured compares it on its own.
    canvas_ = scene()->canvasSize();
    stampKept_ = last_.skippable;
}

bool LayoutGroup::StillAsCaptured() const {
    if (!stampKept_ || !(scene()->canvasSize() == canvas_)) return false;
    // An unchanged clock answers for all rectangles at once. If it moved, the stamp tells whether
    // the change was in this tree; if not, the new clock value is remembered so that the next call
    // is cheap again.
    if (Node::rectClock() != stampSeenAt_) {
        if (node()->canvasRectStamp() != stamp_) return false;
        stampSeenAt_ = Node::rectClock();
    }
    std::uint32_t flags = 0;
    if (!LayoutFlags(flags) || flags != last_.flags || !SameBits(padding, last_.padding) ||
        !SameBits(spacing, last_.spacing) || childAlignment != last_.childAlignment)
        return false;
    const auto& children = node()->children();
    if (children.size() != last_.children.size()) return false;
    // Compares by position, so a reordered child counts as a change even when the set of children
    // is the same.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() != last_.children[i].node || children[i]->activeSelf() != last_.children[i].active)
            return false;
    return true;
}

// scratch_ holds the state before the steps and last_ the state after them. A first run that moves
// a child leaves them different, so the next frame runs again; if that run changes nothing, the
// layout is settled.
void LayoutGroup::Rebuild() {
    Capture(scratch_);
    CalculateLayoutInputHorizontal();
    SetLayoutHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutVertical();
    Capture(last_);
    NoteCaptured();
    // A run that moved something may have moved what it reads: the next frame runs it again.
    settled_ = Same(scratch_, last_);
}

void LayoutGroup::RebuildIfChanged() {
    if (settled_) {
        if (StillAsCaptured()) return;
        Capture(scratch_);
        // A stamp can grow although the values ended up as before. The stamp is then noted afresh,
        // so the full comparison is not repeated each frame.
        if (Same(scratch_, last_)) {
            NoteCaptured();
            return;
        }
    }
    Rebuild();
}

// Goes straight to Rebuild, whether or not a layout is settled.
void LayoutGroup::ForceRebuild(Node& root) { RebuildTree(root); }

void LayoutGroup::FindGroups() {
    subtree_.clear();
    above_.clear();
    CollectGroups(*node(), subtree_);
    for (Node* n = node()->parent(); n; n = n->parent())
        for (auto& c : n->components())
            if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) above_.push_back(g);
    groupsVersion_ = scene()->structureVersion();
}

void LayoutGroup::LateUpdate(float) {
    // Adding, removing or moving a component or a node bumps the version, so the pointers kept
    // are never stale when used.
    if (groupsVersion_ != scene()->structureVersion()) FindGroups();
    // An enabled layout above has this one in its own subtree list and runs it from there, in the
    // right order.
    for (LayoutGroup* g : above_)
        if (g->isActiveAndEnabled()) return;
    // An inactive node's layouts are inactive too, so checking each one skips what the walk
    // of the tree would have left out.
    for (LayoutGroup* g : subtree_)
        if (g->isActiveAndEnabled()) g->RebuildIfChanged();
}
// Share of the spare width that goes to the left of the content.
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
    // A child already in place is not written: rect() counts as a change for everything that
    // keeps what it worked out from the rectangles.
    if (const RectTransform* now = child.rectOrNull()) {
        RectTransform r = *now;
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = {width, height};
        r.anchoredPosition = {left + width * r.pivot.x, -(top + height * (1 - r.pivot.y))};
        if (!SameBits(r, *now)) child.editRect() = r;
        return;
    }
    auto r = child.editRect();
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
    RectTransform r = self->rectOrNull() ? *self->rectOrNull() : RectTransform{};
    if (vertical)
        r.sizeDelta.y = size - parent.h * (r.anchorMax.y - r.anchorMin.y);
    else
        r.sizeDelta.x = size - parent.w * (r.anchorMax.x - r.anchorMin.x);
    if (!self->rectOrNull() || !SameBits(r, *self->rectOrNull())) self->editRect() = r;
}

}  // namespace engine
