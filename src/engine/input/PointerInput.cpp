#include "engine/input/PointerInput.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/IRaycastGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"

namespace engine {
namespace {

constexpr float kReferenceHeight = 960;
constexpr float kReferenceThreshold = 8;

// Rects that only share an edge count as meeting and give a zero-width or zero-height result. All
// corners are worked out before out is written, so out may be the same object as a or b; WalkUI
// relies on this when it narrows childClip in place.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 < x0 || y1 < y0) {
        out = {x0, y0, 0, 0};
        return false;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// What a component's class can be cast to, worked out once per class: a walk meets every
// component of the whole scene, and a failed cast compares type names letter by letter.
struct CastsTo {
    bool group = false;
    bool graphic = false;
};

const CastsTo& CastsOf(const Component& c) {
    // By address: a type_index would compare the names again.
    static std::unordered_map<const std::type_info*, CastsTo> known;
    // A cast depends only on the dynamic class, so the answer for the first component met holds
    // for every later one of its class.
    auto [it, added] = known.try_emplace(&typeid(c));
    if (added) it->second = {dynamic_cast<const IRaycastGroup*>(&c) != nullptr, dynamic_cast<const Graphic*>(&c) != nullptr};
    return it->second;
}

// Preorder walk: the last hit found is the one drawn last, i.e. on top. `parentRect` is the
// parent's canvas rectangle when the parent is a UI node, else null.
void WalkUI(Node& node, Vec2 canvas, bool clipped, const Rect& clip, const Rect* parentRect, Node*& hit) {
    if (!node.activeInHierarchy()) return;
    for (auto& c : node.components()) {
        if (!CastsOf(*c).group) continue;
        auto* group = dynamic_cast<IRaycastGroup*>(c.get());
        // Returning before the graphics and the children lets the pointer through the whole
        // subtree, while a hit found earlier elsewhere stands. Interactable is not asked here,
        // because such a group must still stop the pointer; FindTarget asks it.
        if (group && c->isActiveAndEnabled() && !group->BlocksRaycasts()) return;
    }
    bool childClipped = clipped;
    Rect childClip = clip;
    Rect rect;
    if (node.isUI()) {
        rect = parentRect ? node.CanvasRectIn(*parentRect) : node.CanvasRect();
        // Tested against the clip inherited from above only: a node's own mask narrows childClip
        // for its children but never hides the node itself.
        bool inside = rect.Contains(canvas) && (!clipped || clip.Contains(canvas));
        for (auto& c : node.components()) {
            if (!CastsOf(*c).graphic) continue;
            // Its class derives from Graphic, and Graphic from Component alone.
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->isActiveAndEnabled()) continue;
            if (inside && g->raycastTarget) hit = &node;
            Rect mask;
            if (g->ClipsChildren(mask)) {
                // Nested masks narrow each other: x 0 to 100 around x 50 to 150 leaves 50 to 100
                // for the children.
                if (childClipped) Intersect(childClip, mask, childClip);
                else childClip = mask;
                childClipped = true;
            }
        }
    }
    // Below a non-UI node the chain of rectangles breaks, so a UI child there starts again from
    // CanvasRect. The clip is still handed down.
    const Rect* childParentRect = node.isUI() ? &rect : nullptr;
    // Index walk: the tree does not change during a raycast, but keep it cheap and plain.
    for (int i = 0; i < node.childCount(); ++i)
        WalkUI(*node.child(i), canvas, childClipped, childClip, childParentRect, hit);
}

// The numbers follow the order of PointerInput::Want, which is private there and reaches these
// helpers as an int. Reordering that enum means changing these cases too.
bool Wants(const IPointerHandler& h, int want) {
    switch (want) {
        case 0: return h.HandlesPress();
        case 1: return h.HandlesDrag();
        default: return h.HandlesScroll();
    }
}

// A disabled handler does not count, so FindTarget climbs past a node that has no other.
bool HasHandler(const Node& node, int want) {
    for (auto& c : node.components()) {
        auto* h = dynamic_cast<IPointerHandler*>(c.get());
        if (h && c->isActiveAndEnabled() && Wants(*h, want)) return true;
    }
    return false;
}

// One enabled group that refuses, on the node or on any ancestor, is enough; a group further down
// cannot switch its part back on.
bool Interactable(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        for (auto& c : n->components()) {
            auto* group = dynamic_cast<IRaycastGroup*>(c.get());
            if (group && c->isActiveAndEnabled() && !group->Interactable()) return false;
        }
    return true;
}

DrawKey SortKeyOf(const Node& node) {
    for (auto& c : node.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) return g->SortKey();
    return {0, node.position().z};
}

}  // namespace

void PointerInput::SetViewport(int widthPixels, int heightPixels) {
    // At least 1, since ScreenToCanvas divides by both sizes.
    viewportW_ = std::max(1, widthPixels);
    viewportH_ = std::max(1, heightPixels);
}

// Scales with window height, so a drag takes the same share of the screen everywhere: 8 pixels at
// height 960, 16 at 1920.
float PointerInput::dragThreshold() const { return kReferenceThreshold * static_cast<float>(viewportH_) / kReferenceHeight; }

// With a 1080x1920 window and a 540x960 canvas, screen (540, 480) becomes (270, 720): both axes
// halve, and y is first measured from the bottom.
Vec2 PointerInput::ScreenToCanvas(Vec2 screen) const {
    Vec2 canvas = scene() ? scene()->canvasSize() : Vec2{540, 960};
    float sx = canvas.x / static_cast<float>(viewportW_);
    float sy = canvas.y / static_cast<float>(viewportH_);
    return {screen.x * sx, (static_cast<float>(viewportH_) - screen.y) * sy};
}

Vec2 PointerInput::CanvasToScreen(Vec2 c) const {
    Vec2 canvas = scene() ? scene()->canvasSize() : Vec2{540, 960};
    // A canvas side of zero gives scale 0 instead of a division by zero.
    float sx = canvas.x > 0 ? static_cast<float>(viewportW_) / canvas.x : 0;
    float sy = canvas.y > 0 ? static_cast<float>(viewportH_) / canvas.y : 0;
    return {c.x * sx, static_cast<float>(viewportH_) - c.y * sy};
}

Node* PointerInput::RaycastUI(Vec2 screen) const {
    if (!scene()) return nullptr;
    Node* hit = nullptr;
    WalkUI(scene()->root(), ScreenToCanvas(screen), false, {}, nullptr, hit);
    return hit;
}

Node* PointerInput::RaycastField(Vec2 screen) const {
    Scene* s = scene();
    if (!s) return nullptr;
    Camera* cam = Camera::main(*s);
    if (!cam || !cam->isActiveAndEnabled()) return nullptr;
    Vec2 world = cam->ScreenToWorld(screen).xy();
    Node* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    for (auto* col : colliders_) {
        if (!col || !col->isActiveAndEnabled() || col->node()->isUI() || !col->OverlapPoint(world)) continue;
        const DrawKey key = SortKeyOf(*col->node());
        const int order = key.order;
        const float z = key.depth;
        // Ties go to the one enabled last.
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = col->node();
            bestOrder = order;
            bestZ = z;
        }
    }
    return best;
}

void PointerInput::Awake() {
    // Colliders enabled before this router existed.
    for (auto* col : scene()->FindObjectsOfType<BoxCollider2D>())
        if (col->isActiveAndEnabled()) AddCollider(col);
}

void PointerInput::AddCollider(BoxCollider2D* collider) {
    // The stored slot is the index the push below will fill, so both must happen together. A
    // collider already listed keeps its place, which makes it harmless for Awake to add one that
    // has registered itself.
    if (!colliderSlots_.emplace(collider, colliders_.size()).second) return;
    colliders_.push_back(collider);
}

void PointerInput::RemoveCollider(BoxCollider2D* collider) {
    auto it = colliderSlots_.find(collider);
    if (it == colliderSlots_.end()) return;
    // Leaving a hole keeps the other stored slots valid and the enabling order intact.
    colliders_[it->second] = nullptr;
    colliderSlots_.erase(it);
    // Holes are squeezed out once they are the larger part, so a room rebuilt from a big
    // count costs linear time, not a search per view.
    if (++colliderHoles_ > 16 && colliderHoles_ * 2 > colliders_.size()) {
        // With 100 entries, holes included, this runs at the 51st hole. Erasing shifts the
        // survivors without reordering them, so each stored slot is written anew.
        std::erase(colliders_, nullptr);
        for (size_t i = 0; i < colliders_.size(); ++i) colliderSlots_[colliders_[i]] = i;
        colliderHoles_ = 0;
    }
}

Node* PointerInput::HitNode(Vec2 screen, bool& overUI) const {
    // Any UI hit shuts out the field, even when no handler is found from that UI node upwards.
    if (Node* ui = RaycastUI(screen)) {
        overUI = true;
        return ui;
    }
    overUI = false;
    return RaycastField(screen);
}

PointerInput::Target PointerInput::FindTarget(Node* hit, Want want) {
    for (Node* n = hit; n; n = n->parent()) {
        if (!HasHandler(*n, static_cast<int>(want))) continue;
        // The nearest handler settles the matter: if a group blocks it, the event is dropped and
        // not offered to a farther ancestor.
        if (!Interactable(*n)) return {};
        return {n, n->lifetime()};
    }
    return {};
}

void PointerInput::Deliver(const Target& target, Want want, PointerEventData& data,
                           void (IPointerHandler::*event)(PointerEventData&)) {
    if (!target || !target.node->activeInHierarchy()) return;
    // A handler may disable, remove or destroy its neighbours: check each before calling it.
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> list;
    for (auto& c : target.node->components()) list.emplace_back(c.get(), c->lifetime());
    for (auto& [c, life] : list) {
        if (life.expired() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<IPointerHandler*>(c);
        // The node was chosen because at least one component wants this kind of event; the others
        // on it are filtered here, and all that match are called in component order.
        if (!h || !Wants(*h, static_cast<int>(want))) continue;
        scene()->Guard("pointer event", [&] { (h->*event)(data); });
    }
}

void PointerInput::WakeOnPress(Component* c) {
    if (!c) return;
    // An entry whose lifetime has expired may share its address with a newer component, so it does
    // not count as a duplicate.
    for (const auto& [waiting, life] : wakeOnPress_)
        if (waiting == c && !life.expired()) return;
    wakeOnPress_.emplace_back(c, c->lifetime());
}

void PointerInput::Down(int pointerId, Vec2 position, int button) {
    if (!wakeOnPress_.empty()) {
        // Taken out first: a woken one may ask again.
        auto waiting = std::move(wakeOnPress_);
        // A moved-from vector is valid but not certain to be empty.
        wakeOnPress_.clear();
        for (auto& [c, life] : waiting)
            if (!life.expired()) c->Wake();
    }
    if (!scene()) return;
    scene()->Guard("pointer down", [&] {
        // References into a std::map survive insertions, so p stays good if a handler brings in
        // another pointer id.
        Pointer& p = pointers_[pointerId];
        // A second Down without an Up ends the old press first, without a click, while p.data
        // still describes it.
        if (p.pressed) Release(p, false);
        p.data = {};
        p.data.pointerId = pointerId;
        p.data.button = button;
        p.data.position = p.data.pressPosition = position;
        bool overUI = false;
        Node* hit = HitNode(position, overUI);
        p.pressed = true;
        p.eligibleForClick = true;
        p.press = FindTarget(hit, Want::Press);
        p.drag = FindTarget(hit, Want::Drag);
        Deliver(p.press, Want::Press, p.data, &IPointerHandler::OnPointerDown);
        Deliver(p.drag, Want::Drag, p.data, &IPointerHandler::OnInitializePotentialDrag);
    });
}

void PointerInput::Move(int pointerId, Vec2 position) {
    if (!scene()) return;
    scene()->Guard("pointer move", [&] {
        Pointer& p = pointers_[pointerId];
        p.data.pointerId = pointerId;
        p.data.delta = position - p.data.position;
        p.data.position = position;
        // A hovering pointer gets no events, but its position is kept for IsPointerOverUI.
        if (!p.pressed) return;
        // Without a drag target no drag ever begins, so a press may wander any distance and still
        // click if it is released over its own target.
        if (!p.data.dragging && p.drag) {
            float travelled = Vec2::Distance(position, p.data.pressPosition);
            // Measured from the press point, not per step. With a threshold of 8, moves to 5 and
            // then 9 pixels start the drag on the second, which sends OnBeginDrag and then OnDrag
            // with a delta of 4.
            if (travelled >= dragThreshold()) {
                p.data.dragging = true;
                p.eligibleForClick = false;
                Deliver(p.drag, Want::Drag, p.data, &IPointerHandler::OnBeginDrag);
                // The drag belongs to someone else (a list around a button): the press ends.
                if (p.press && !(p.press == p.drag)) {
                    Deliver(p.press, Want::Press, p.data, &IPointerHandler::OnPointerUp);
                    p.press = {};
                }
            }
        }
        if (p.data.dragging && p.data.delta != Vec2{}) Deliver(p.drag, Want::Drag, p.data, &IPointerHandler::OnDrag);
    });
}

void PointerInput::Up(int pointerId, Vec2 position) {
    if (!scene()) return;
    scene()->Guard("pointer up", [&] {
        Pointer& p = pointers_[pointerId];
        p.data.pointerId = pointerId;
        p.data.delta = position - p.data.position;
        p.data.position = position;
        if (p.pressed) Release(p, true);
    });
}

void PointerInput::Release(Pointer& p, bool allowClick) {
    p.pressed = false;
    // Both targets are taken out and pressed is cleared before any handler runs, so a handler that
    // calls CancelAll does not release this press twice.
    Target press = std::exchange(p.press, {});
    Target drag = std::exchange(p.drag, {});
    // The drag ends before the release so a release handler that pools or removes the object
    // leaves no drag half-finished.
    if (p.data.dragging) Deliver(drag, Want::Drag, p.data, &IPointerHandler::OnEndDrag);
    Deliver(press, Want::Press, p.data, &IPointerHandler::OnPointerUp);
    if (allowClick && p.eligibleForClick && press) {
        bool overUI = false;
        // Looked up after OnPointerUp, so a target that handler has hidden gets no click. Handler
        // nodes are compared, not graphics: pressing a button's label and releasing on its icon
        // still clicks.
        Target under = FindTarget(HitNode(p.data.position, overUI), Want::Press);
        if (under == press) Deliver(press, Want::Press, p.data, &IPointerHandler::OnPointerClick);
    }
    p.eligibleForClick = false;
    p.data.dragging = false;
}

void PointerInput::Wheel(float dy, Vec2 position) {
    if (!scene()) return;
    scene()->Guard("pointer wheel", [&] {
        // Only the UI is searched, so field objects get no wheel events. The event data is built
        // fresh and leaves the stored pointers alone.
        Target t = FindTarget(RaycastUI(position), Want::Scroll);
        if (!t) return;
        PointerEventData data;
        data.position = data.pressPosition = position;
        data.scrollDelta = {0, dy};
        Deliver(t, Want::Scroll, data, &IPointerHandler::OnScroll);
    });
}

void PointerInput::CancelAll() {
    if (!scene()) return;
    scene()->Guard("pointer cancel", [&] {
        for (auto& [id, p] : pointers_)
            if (p.pressed) Release(p, false);
    });
}

bool PointerInput::IsPointerOverUI(int pointerId) const {
    // Entries outlive their press, so this answers for the pointer's last known position; an id
    // never seen gives false.
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && RaycastUI(it->second.data.position) != nullptr;
}

bool PointerInput::IsPointerOverUI(Vec2 position) const { return RaycastUI(position) != nullptr; }

bool PointerInput::AnyTouching() const { return pressedCount() > 0; }

// Counts presses that hit nothing as well.
int PointerInput::pressedCount() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(), [](auto& e) { return e.second.pressed; }));
}

Node* PointerInput::pressTarget(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The target's bool test includes its lifetime, so a destroyed node comes back as null.
    return it != pointers_.end() && it->second.pressed && it->second.press ? it->second.press.node : nullptr;
}

Node* PointerInput::dragTarget(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressed && it->second.drag ? it->second.drag.node : nullptr;
}

}  // namespace engine
