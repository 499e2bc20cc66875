#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/input/IPointerHandler.h"

namespace engine {

class Node;

// A scrolling list: the content child moves inside the viewport (which should clip, e.g. with
// a Mask). Dragging pulls the content with elastic edges and lets it glide on; the wheel
// scrolls by steps. Drags that start on controls inside the list come here.
class ScrollRect : public Component, public IPointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;   // canvas units per wheel notch

    Node* content() const;
    void setContent(Node* content);
    // The clipping area; the node itself unless set.
    Node* viewport() const;
    void setViewport(Node* viewport);

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 1 shows the top of the content, 0 the bottom. Content no taller than the viewport
    // reads 1. Setting lays the content out first and clamps to 0..1.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);
    // 0 shows the left end, 1 the right end.
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value);

    // Puts the child's top at the viewport's top, as far as the content allows.
    void ScrollTo(const Node& child);

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override;
    void OnScroll(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate(float) override;

private:
    static const RectTransform& Read(Node& content);
    // How far the content must move to be back in bounds after moving by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    void MoveContent(Vec2 delta);
    Vec2 PointerCanvas(const PointerEventData& e) const;

    Node* content_ = nullptr;
    std::weak_ptr<const void> contentLife_;
    Node* viewport_ = nullptr;
    std::weak_ptr<const void> viewportLife_;
    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 velocity_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
