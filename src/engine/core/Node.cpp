#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Counter-clockwise about z, leaving z as it is: (1, 0) by 90 degrees gives about (0, 1). The
// early return keeps the input bits exact.
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// An axis scaled to 0 cannot be undone, so it maps to 0 here instead of spreading infinities or
// NaNs through the inverse walk.
float SafeInverse(float v) { return v == 0 ? 0 : 1 / v; }

}  // namespace

Node::Node(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(scene_, std::move(name));
    Node* raw = child.get();
    raw->parent_ = this;
    // A stamp of its own, newer than every other: a node built where a destroyed one stood
    // must not pass for it in a cache keyed by address and stamp.
    raw->Touch();
    // Copied without callbacks, as the child has no components yet. Its activeSelf_ starts true,
    // so its state in the hierarchy is simply the parent's.
    raw->activeInHierarchy_ = activeInHierarchy_;
    raw->TouchRect();  // a new child is measured against this node
    children_.push_back(std::move(child));
    return raw;
}

// The node is already in the tree when the prefab runs, so components the prefab adds under an
// active parent are activated as they are attached. An empty prefab leaves a bare node.
Node* Node::Instantiate(const Prefab& prefab, std::string name) {
    Node* n = AddChild(std::move(name));
    if (prefab) prefab(*n);
    return n;
}

void Node::StampChildren(unsigned long long stamp) {
    for (auto& c : children_) {
        c->worldStamp_ = stamp;
        if (!c->children_.empty()) c->StampChildren(stamp);
    }
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& list = parent_->children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final position, clamped to the list. Moving A to 2 in [A, B, C, D] first leaves
// [B, C, D], then inserts to give [B, C, A, D], so no correction for the removed slot is needed.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

Node* Node::Find(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Node* f = c->Find(name)) return f;
    return nullptr;
}

// Takes the first child of a matching name at each level and does not backtrack: with two children
// "a", of which just the second holds "b", the path "a/b" gives null. An empty path gives this
// node.
Node* Node::FindPath(std::string_view path) {
    Node* cur = this;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// Hands ownership to the caller; dropping the result destroys the subtree. Null for a node without
// a parent.
std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    TouchRect();  // while the old ancestors still see it
    list.erase(it);
    parent_ = nullptr;
    return owned;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    // Moving under itself or a descendant would make a cycle that no longer hangs from the root.
    if (!newParent || newParent == parent_ || newParent == this || newParent->IsChildOf(this)) return;
    // Read before detaching, since the walk needs the old parent.
    Vec3 world = position();
    auto owned = Detach();
    if (!owned) return;
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
    // Needed even when the local values stay the same: inverse chains kept in this subtree point
    // at the old ancestors, and the new stamp makes them stale.
    Touch();
    TouchRect();
    ++scene_->structureVersion_;
    // Restores the position alone; local scale and rotation now compose with the new parent.
    if (worldPositionStays) setPosition(world);
    // Last, so that activation callbacks find the node in its final place.
    RefreshActive(newParent->activeInHierarchy_);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the state does not change. A child switched off by itself stays inactive when its
// parent toggles, so its whole subtree is skipped without callbacks.
void Node::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_ || destroyed_) return;
    activeInHierarchy_ = now;
    // Components are visited by index: a callback may add components to this node.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now)
            scene_->OnComponentActivated(c);
        else
            scene_->OnComponentDeactivated(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

// The back pointers and the owning list are filled in before the scene hears of the component, so
// its callbacks can already use the node.
void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    c->scene_ = scene_;
    components_.push_back(std::move(component));
    scene_->Register(c);
    if (activeInHierarchy_ && !destroyed_) scene_->OnComponentActivated(c);
}

void Node::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(), [component](auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    scene_->OnComponentDestroyed(component);
    // Kept alive until the scene flushes: the caller may be this component.
    scene_->pendingComponents_.push_back(std::move(*it));
    components_.erase(it);
    // Inside a frame or a callback the flush is left to the scene, as code of the removed object
    // may still be on the stack.
    if (!scene_->inFrame_ && scene_->callbackDepth_ == 0) scene_->FlushDestroyed();
}

// Components are told first, while the node still reads as active and not destroyed. Resetting the
// token then expires lifetime() holders, although the node's memory remains until the flush.
void Node::MarkDestroyed() {
    if (destroyed_) return;
    for (size_t i = 0; i < components_.size(); ++i) scene_->OnComponentDestroyed(components_[i].get());
    destroyed_ = true;
    activeInHierarchy_ = false;
    lifeToken_.reset();
    for (auto& c : children_) c->MarkDestroyed();
}

void Node::Destroy() {
    // The root has no parent to be detached from, so it cannot be destroyed this way.
    if (destroyed_ || !parent_) return;
    MarkDestroyed();
    auto owned = Detach();
    if (owned) scene_->pendingDestroy_.push_back(std::move(owned));
    if (!scene_->inFrame_ && scene_->callbackDepth_ == 0) scene_->FlushDestroyed();
}

// Scaling by one and turning by nothing are skipped: they give back the same bits, and most
// nodes of the field stand unscaled and unturned under unscaled, unturned parents.
Vec3 Node::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Node* n = this; n; n = n->parent_) {
        // Scale, then turn, then move. With scale 2, rotation 90 and position (10, 0), the local
        // point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
        if (!n->unscaled_) p = Scale(p, n->localScale_);
        if (!n->unturned_) p = Rotate(p, n->localRotation_);
        p = p + n->localPosition_;
    }
    return p;
}

Node::Pose Node::WorldPose() const {
    // Each sum and product in the order of the one-at-a-time walks, so the bits are theirs.
    Pose pose{localPosition_, localScale_, localRotation_, transformStamp_};
    // Starts at the parent because localPosition_ is already in the parent's space: the node's own
    // scale and rotation do not move its origin.
    for (const Node* n = parent_; n; n = n->parent_) {
        if (!n->unscaled_) {
            pose.position = Scale(pose.position, n->localScale_);
            pose.lossyScale = Scale(pose.lossyScale, n->localScale_);
        }
        if (!n->unturned_) pose.position = Rotate(pose.position, n->localRotation_);
        pose.position = pose.position + n->localPosition_;
        pose.rotation += n->localRotation_;
        if (n->transformStamp_ > pose.stamp) pose.stamp = n->transformStamp_;
    }
    return pose;
}

// Subtracts positions alone when no node of the chain is scaled or turned, and otherwise falls
// back to InverseWalk. The choice is kept per world stamp, including the negative one, so the
// flags are not tested again on each call.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    if (!inverse_ || inverse_->stamp != worldStamp_) {
        if (!inverse_) inverse_ = std::make_unique<InverseChain>();
        InverseChain& chain = *inverse_;
        chain.stamp = worldStamp_;
        chain.count = 0;
        for (const Node* n = this; n; n = n->parent_) {
            // A ninth node does not fit the array, so deeper chains take the general walk too.
            if (!n->unscaled_ || !n->unturned_ || chain.count == kInverseChain) {
                chain.count = -1;
                break;
            }
            chain.nodes[chain.count++] = n;
        }
    }
    const InverseChain& chain = *inverse_;
    if (chain.count < 0) return InverseWalk(world);
    // The walk's subtractions in its order, the rest of its steps being nothing here.
    Vec3 p = world;
    for (int i = chain.count; i-- > 0;) p = p - chain.nodes[i]->localPosition_;
    return p;
}

Vec3 Node::InverseWalk(Vec3 world) const {
    // Undone from the root down, as the recursion would, without a call per level.
    constexpr int kMaxDepth = 32;
    const Node* chain[kMaxDepth];
    int depth = 0;
    for (const Node* n = this; n; n = n->parent_) {
        if (depth == kMaxDepth) {
            // Beyond 32 levels the ancestor here undoes itself and everything above it first; the
            // 32 nodes collected below it then finish the job.
            world = n->InverseTransformPoint(world);
            break;
        }
        chain[depth++] = n;
    }
    Vec3 p = world;
    while (depth-- > 0) {
        const Node* n = chain[depth];
        // The reverse of TransformPoint at each level: (10, 2) less (10, 0) is (0, 2), turned by
        // -90 it is (2, 0), and halved it is (1, 0).
        p = p - n->localPosition_;
        if (!n->unturned_) p = Rotate(p, -n->localRotation_);
        if (!n->unscaled_) {
            const Vec3 s = n->localScale_;
            p = {p.x * SafeInverse(s.x), p.y * SafeInverse(s.y), p.z * SafeInverse(s.z)};
        }
    }
    return p;
}

Vec3 Node::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Node::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

// A product per axis that ignores rotation, so it is approximate where a turned node stands under
// an unevenly scaled one.
Vec3 Node::lossyScale() const {
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) s = Scale(s, n->localScale_);
    return s;
}

// A plain sum, not wrapped: 270 under 180 gives 450.
float Node::worldRotation() const {
    float r = localRotation_;
    for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation_;
    return r;
}

// Descendants are not stamped, though their rectangles depend on this one: CanvasRect finds the
// change when it looks up its chain.
void Node::TouchRect() {
    rectStamp_ = ++rectClock_;
    for (Node* n = this; n; n = n->parent_) n->treeRectStamp_ = rectStamp_;
}

unsigned long long Node::canvasRectStamp() const {
    const Node* top = this;
    while (top->parent_ && top->parent_->isUI()) top = top->parent_;
    return top->treeRectStamp_;
}

Node::RectEdit Node::editRect() {
    if (!rect_) rect_.emplace();
    return RectEdit(*this, *rect_);
}

const RectTransform& Node::rect() const {
    static const RectTransform none;
    return rect_ ? *rect_ : none;
}

// Answers from the cache at once if no rectangle anywhere has changed. Otherwise it looks for a
// newer stamp in its own chain: with a reading of 7, a clock of 9 and chain stamps 3 and 6, the
// old answer still holds.
Rect Node::CanvasRect() const {
    const Vec2 c = scene_->canvasSize();
    const bool sameCanvas = canvasRectKept_ && canvasRectCanvas_.x == c.x && canvasRectCanvas_.y == c.y;
    if (sameCanvas && canvasRectClock_ == rectClock_) return canvasRect_;
    // Resolved from the outermost UI ancestor down, without a call per level.
    constexpr int kMaxDepth = 32;
    const Node* chain[kMaxDepth];
    int depth = 0;
    bool changed = !sameCanvas;
    for (const Node* n = this; n; n = n->parent_ && n->parent_->isUI() ? n->parent_ : nullptr) {
        if (depth == kMaxDepth) return CanvasRectIn(parent_->CanvasRect());
        if (n->rectStamp_ > canvasRectClock_) changed = true;
        chain[depth++] = n;
    }
    // Advanced even when the answer stands, so the next call can return before walking the chain.
    canvasRectClock_ = rectClock_;
    if (!changed) return canvasRect_;
    Rect r{0, 0, c.x, c.y};
    while (depth-- > 0) r = chain[depth]->CanvasRectIn(r);
    canvasRect_ = r;
    canvasRectCanvas_ = c;
    canvasRectKept_ = true;
    return r;
}

// A node without a rectangle breaks the UI chain, so its children are laid out against the whole
// canvas.
Rect Node::ChildrenCanvasRect() const {
    if (isUI()) return CanvasRect();
    const Vec2 c = scene_->canvasSize();
    return {0, 0, c.x, c.y};
}

namespace {

// Maps a canvas point p to k * p + offset, per axis.
struct ScaleMap {
    Vec2 k{1, 1};
    Vec2 offset{0, 0};
    Vec2 Apply(Vec2 p) const { return {k.x * p.x + offset.x, k.y * p.y + offset.y}; }
};

}  // namespace

Vec2 Node::VisualScale() const {
    Vec2 k{1, 1};
    for (const Node* n = this; n && n->isUI(); n = n->parent_) {
        k.x *= n->localScale_.x;
        k.y *= n->localScale_.y;
    }
    return k;
}

// Gathers the scales into one map from the inside out, with pivots taken from the unscaled layout.
// A 100 by 100 rectangle at (0, 0), scaled by 2 about its centre, gets k 2 and offset 50 + (0 -
// 50) * 2 = -50, hence corners (-50, -50) and (150, 150).
Rect Node::VisualCanvasRect() const {
    Rect r = CanvasRect();
    ScaleMap map;
    for (const Node* n = this; n && n->isUI(); n = n->parent_) {
        Vec3 s = n->localScale_;
        if (s.x == 1 && s.y == 1) continue;
        Rect nr = n == this ? r : n->CanvasRect();
        Vec2 pivot{nr.x + nr.w * n->rect_->pivot.x, nr.y + nr.h * n->rect_->pivot.y};
        // Outer scales apply after inner ones: p -> pivot + (map(p) - pivot) * s.
        map.k = {map.k.x * s.x, map.k.y * s.y};
        map.offset = {pivot.x + (map.offset.x - pivot.x) * s.x, pivot.y + (map.offset.y - pivot.y) * s.y};
    }
    if (map.k.x == 1 && map.k.y == 1 && map.offset.x == 0 && map.offset.y == 0) return r;
    Vec2 a = map.Apply({r.x, r.y});
    Vec2 b = map.Apply({r.xMax(), r.yMax()});
    // A negative scale swaps the corners; the minimum and absolute values keep x, y the lower
    // corner and the size non-negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
