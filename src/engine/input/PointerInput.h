#pragma once
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class Node;
class Graphic;
class IPointerHandler;
class BoxCollider2D;

// Routes raw pointer events from the app to handlers. A press goes to the topmost UI graphic
// that takes hits (last drawn first, inside its masks, not under a canvas group that lets hits
// through); when the pointer is over no UI it goes to the topmost field object whose
// BoxCollider2D holds the world point under the main camera (highest sortingOrder of the
// node's graphic, then smallest z, then the one enabled last). The pressed handler keeps getting
// drag and release events wherever the pointer goes. Reach it with scene.Provide<PointerInput>().
class PointerInput : public Component {
public:
    // Window size in pixels; the drag threshold and canvas mapping follow it.
    void SetViewport(int widthPixels, int heightPixels);
    int viewportWidth() const { return viewportW_; }
    int viewportHeight() const { return viewportH_; }

    void Down(int pointerId, Vec2 position, int button = 0);
    void Move(int pointerId, Vec2 position);
    void Up(int pointerId, Vec2 position);
    void Wheel(float dy, Vec2 position);
    // Ends every press without clicks (focus lost, window closed).
    void CancelAll();
    // Wakes the component at the next press, once: for one asleep until somebody touches.
    void WakeOnPress(Component* c);

    bool IsPointerOverUI(int pointerId) const;
    bool IsPointerOverUI(Vec2 position) const;
    bool AnyTouching() const;
    int pressedCount() const;

    // Distance in window pixels a press must travel before it becomes a drag.
    float dragThreshold() const;

    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    // The UI node hit at a window position (the graphic's node), or null.
    Node* RaycastUI(Vec2 screen) const;
    // The field node hit at a window position (the collider's node), or null.
    Node* RaycastField(Vec2 screen) const;

    // Targets of a pointer's current press (null when none).
    Node* pressTarget(int pointerId) const;
    Node* dragTarget(int pointerId) const;

    void Awake() override;
    // Called by colliders as they are enabled and disabled.
    void AddCollider(BoxCollider2D* collider);
    void RemoveCollider(BoxCollider2D* collider);

private:
    struct Target {
        Node* node = nullptr;
        std::weak_ptr<const void> life;
        explicit operator bool() const { return node && !life.expired(); }
        bool operator==(const Target& o) const { return node == o.node; }
    };
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        bool eligibleForClick = false;
        Target press;
        Target drag;
    };
    enum class Want { Press, Drag, Scroll };

    // The node a hit at this position belongs to: a UI node when overUI, else a field node.
    Node* HitNode(Vec2 screen, bool& overUI) const;
    static Target FindTarget(Node* hit, Want want);
    void Deliver(const Target& target, Want want, PointerEventData& data,
                 void (IPointerHandler::*event)(PointerEventData&));
    void Release(Pointer& p, bool allowClick);

    std::map<int, Pointer> pointers_;
    std::vector<BoxCollider2D*> colliders_;  // in the order they were enabled; null where one left
    std::unordered_map<BoxCollider2D*, size_t> colliderSlots_;
    size_t colliderHoles_ = 0;
    std::vector<std::pair<Component*, std::weak_ptr<const void>>> wakeOnPress_;
    int viewportW_ = 540;
    int viewportH_ = 960;
};

}  // namespace engine
