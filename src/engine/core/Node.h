#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Component;
class Scene;
class Node;

// A template to copy nodes from: a function that builds the node's components and children.
using Prefab = std::function<void(Node&)>;

// A scene-graph node. The scene owns the root; each node owns its children and components.
// Transforms compose parent first: world = parent.world + rotate(parent.rotation,
// parent.scale * local). UI nodes additionally carry a RectTransform.
//
// Layouts, the camera and the renderer ask "did anything move?" every frame, so the answer is
// kept as stamps on the nodes: rect() is a plain read, and every write goes through
// editRect(), which bumps the node's rectangle stamp and its ancestors' (adding, detaching and
// re-parenting a child do too). A transform write or a new parent stamps the node's whole
// subtree, so worldStamp() walks nothing. Writing the same value (a zero of the other sign
// included) stamps nothing, and callers write a rectangle only when it differs.
class Node {
public:
    Node(Scene* scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene* scene() const { return scene_; }

    // --- hierarchy
    Node* parent() const { return parent_; }
    Node* AddChild(std::string name);
    // Builds a copy of a template as the last child.
    Node* Instantiate(const Prefab& prefab, std::string name);
    // Moves this node under another parent (last sibling). World position is kept when asked.
    void SetParent(Node* newParent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Depth-first search of the subtree (this node included) by exact name.
    Node* Find(std::string_view name);
    // Path of child names separated by '/', relative to this node.
    Node* FindPath(std::string_view path);
    bool IsChildOf(const Node* ancestor) const;

    // --- activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- transform
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (!(p == localPosition_)) Touch();
        localPosition_ = p;
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (!(s == localScale_)) Touch();
        localScale_ = s;
        unscaled_ = s == Vec3{1, 1, 1};
    }
    void setLocalScale(float s) { setLocalScale(Vec3{s, s, s}); }
    // Rotation about z, in degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        if (!(degrees == localRotation_)) Touch();
        localRotation_ = degrees;
        unturned_ = degrees == 0;
    }
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    float worldRotation() const;
    Vec3 TransformPoint(Vec3 local) const;
    // position(), lossyScale(), worldRotation() and worldStamp() in one walk up the tree, for
    // callers that need them all every frame.
    struct Pose {
        Vec3 position;
        Vec3 lossyScale;
        float rotation;
        unsigned long long stamp;
    };
    Pose WorldPose() const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Grows whenever the world transform of this node may have changed (its own local
    // position, scale or rotation, its parent, or any of that along its ancestors): lets a
    // component skip work that depends only on where the node stands. Kept up to date by the
    // writes, so reading it costs no walk up the tree.
    unsigned long long worldStamp() const { return worldStamp_; }

    // --- UI layout
    bool isUI() const { return rect_.has_value(); }
    // A write of the rectangle (making this a UI node on first use): the edit's fields are
    // the rectangle's, and the change is announced when the edit begins and again when it
    // ends (at the end of the statement, or of the scope of a named edit), so no write can
    // skip telling those that depend on it:
    //   node->editRect().anchoredPosition = at;   node->editRect() = RectTransform::At(...);
    //   auto r = node->editRect(); r.pivot = ...; r.sizeDelta = ...;
    class RectEdit {
    public:
        RectEdit(const RectEdit&) = delete;
        RectEdit& operator=(const RectEdit&) = delete;
        ~RectEdit() { node_.TouchRect(); }
        RectEdit& operator=(const RectTransform& value) {
            rect_ = value;
            return *this;
        }
        operator const RectTransform&() const { return rect_; }

    private:
        friend class Node;
        RectEdit(Node& node, RectTransform& rect)
            : node_(node), rect_(rect), anchorMin(rect.anchorMin), anchorMax(rect.anchorMax), pivot(rect.pivot),
              anchoredPosition(rect.anchoredPosition), sizeDelta(rect.sizeDelta) {
            node_.TouchRect();
        }
        Node& node_;
        RectTransform& rect_;

    public:
        Vec2& anchorMin;
        Vec2& anchorMax;
        Vec2& pivot;
        Vec2& anchoredPosition;
        Vec2& sizeDelta;
    };
    RectEdit editRect();
    // A read: the rectangle, or the default one of a node that has none (which stays without).
    const RectTransform& rect() const;
    const RectTransform* rectOrNull() const { return rect_ ? &*rect_ : nullptr; }
    // This UI node's rectangle in canvas units (ignores scale).
    // Kept between calls until this node's rectangle, a UI ancestor's, the chain of parents or
    // the canvas size changes.
    Rect CanvasRect() const;
    // The rectangle CanvasRect measures this node's children against, so that a caller asking
    // about many siblings works it out once; CanvasRectIn finishes the job for one child.
    Rect ChildrenCanvasRect() const;
    Rect CanvasRectIn(const Rect& parentRect) const { return rect_ ? rect_->Resolve(parentRect) : parentRect; }
    // The same rectangle as drawn: each UI node's scale (its own and its UI ancestors')
    // shrinks or grows the rectangle about that node's pivot, as a pulse or pop-in tween does.
    Rect VisualCanvasRect() const;
    // The combined UI scale of this node and its UI ancestors (x, y).
    Vec2 VisualScale() const;
    // Grows whenever some node's rectangle may have changed (an edit, a new parent):
    // while it stands, everything worked out from rectangles still holds.
    static unsigned long long rectClock() { return rectClock_; }
    // Grows whenever a rectangle of this subtree changes or a node joins or leaves it.
    unsigned long long rectTreeStamp() const { return treeRectStamp_; }
    // Grows whenever CanvasRect's answer may have changed, the canvas size aside: the tree
    // stamp of the outermost UI ancestor, which holds every rectangle CanvasRect reads.
    unsigned long long canvasRectStamp() const;

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy_)) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* component);

    // Destroys this node and its subtree at the end of the current frame (at once when no frame
    // is running). Destroyed nodes stop receiving callbacks immediately.
    void Destroy();
    bool isDestroyed() const { return destroyed_; }
    // Expires when the node is destroyed; lets tweens and callbacks outlive it safely.
    std::weak_ptr<const void> lifetime() const { return lifeToken_; }

private:
    friend class Scene;
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void MarkDestroyed();
    std::unique_ptr<Node> Detach();
    // One clock for every node of the thread, so a stamp taken under one parent can never be
    // met again under another.
    void Touch() {
        transformStamp_ = ++transformClock_;
        worldStamp_ = transformStamp_;
        if (!children_.empty()) StampChildren(transformStamp_);
    }
    // The newest stamp of the chain is this one: the whole subtree takes it.
    void StampChildren(unsigned long long stamp);
    void TouchRect();
    static inline thread_local unsigned long long transformClock_ = 0;
    static inline thread_local unsigned long long rectClock_ = 0;

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    // Kept with the two above, so that walks up the tree test one flag per level instead of
    // comparing floats: scale (1, 1, 1), rotation 0 (either sign).
    bool unscaled_ = true;
    bool unturned_ = true;
    unsigned long long transformStamp_ = 0;
    unsigned long long worldStamp_ = 0;  // the newest transformStamp_ of this node and its ancestors
    // The nodes InverseTransformPoint undoes, this one first, while none of them is scaled or
    // turned (count -1 otherwise): kept until the world stamp moves. Their positions are read
    // at each call, as a zero written over a zero of the other sign stamps nothing. Made on
    // first use: few nodes are the parents of world moves.
    static constexpr int kInverseChain = 8;
    struct InverseChain {
        unsigned long long stamp = 0;
        int count = -1;
        const Node* nodes[kInverseChain];
    };
    mutable std::unique_ptr<InverseChain> inverse_;
    Vec3 InverseWalk(Vec3 world) const;
    std::optional<RectTransform> rect_;
    unsigned long long rectStamp_ = 0;
    unsigned long long treeRectStamp_ = 0;  // the newest rectStamp_ of the subtree
    // CanvasRect's last answer, still right while no rectangle of the chain changed after
    // canvasRectClock_ (a rect clock reading) and the canvas has this size.
    mutable Rect canvasRect_{};
    mutable Vec2 canvasRectCanvas_{};
    mutable unsigned long long canvasRectClock_ = 0;
    mutable bool canvasRectKept_ = false;
    std::shared_ptr<const void> lifeToken_ = std::make_shared<int>(0);
};

}  // namespace engine
