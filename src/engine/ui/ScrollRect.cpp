#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

// Drag past an edge moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result approaches the view size but never reaches it: 100 past the edge of a view of 200
    // gives about 43.
    float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// Critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower bound keeps the division below from being by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A polynomial close to exp(-x), which stays between 0 and 1 even for a long frame.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has reached or passed the target from either side. Pinning it there
    // prevents an overshoot.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

// Read the content through here rather than from content_, which may point to a node that is gone.
Node* ScrollRect::content() const { return contentLife_.expired() ? nullptr : content_; }

void ScrollRect::setContent(Node* content) {
    content_ = content;
    contentLife_ = content ? content->lifetime() : std::weak_ptr<const void>{};
    // The remembered position belongs to the former content and would give a false speed.
    hasPrev_ = false;
}

Node* ScrollRect::viewport() const {
    if (viewport_ && !viewportLife_.expired()) return viewport_;
    return node();
}

void ScrollRect::setViewport(Node* viewport) {
    viewport_ = viewport;
    viewportLife_ = viewport ? viewport->lifetime() : std::weak_ptr<const void>{};
}

// Returns the shift that would bring the content back in bounds if it were first moved by delta.
// With a view from 0 to 100 and content 300 wide, a left edge at 20 gives -20, and one at -250
// leaves the right edge at 50 and gives 50. A locked axis gives 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Node* c = content();
    if (!c || movementType == MovementType::Unrestricted) return {};
    Rect view = viewport()->CanvasRect();
    Rect box = c->CanvasRect();
    box.x += delta.x;
    box.y += delta.y;
    Vec2 offset;
    if (horizontal) {
        // Content narrower than the view rests at the left.
        if (box.w <= view.w || box.x > view.x) offset.x = view.x - box.x;
        else if (box.xMax() < view.xMax()) offset.x = view.xMax() - box.xMax();
    }
    if (vertical) {
        // Content shorter than the view rests at the top.
        if (box.h <= view.h || box.yMax() < view.yMax()) offset.y = view.yMax() - box.yMax();
        else if (box.y > view.y) offset.y = view.y - box.y;
    }
    return offset;
}

// The content's rectangle for reading; the content becomes a UI node on first use.
const RectTransform& ScrollRect::Read(Node& content) {
    if (!content.isUI()) content.editRect();
    return content.rect();
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
    Node* c = content();
    if (!c) return;
    const RectTransform& now = Read(*c);
    if (!horizontal) anchored.x = now.anchoredPosition.x;
    if (!vertical) anchored.y = now.anchoredPosition.y;
    // A list at rest is not written each frame: rect() counts as a change of the layout.
    if (!SameBits(anchored, now.anchoredPosition)) c->editRect().anchoredPosition = anchored;
}

void ScrollRect::MoveContent(Vec2 delta) {
    if (Node* c = content()) SetContentPosition(c->rect().anchoredPosition + delta);
}

Vec2 ScrollRect::PointerCanvas(const PointerEventData& e) const {
    if (auto* input = scene()->FindObjectOfType<PointerInput>()) return input->ScreenToCanvas(e.position);
    Vec2 canvas = scene()->canvasSize();
    // Without a PointerInput the screen is taken as the canvas at scale 1, with y flipped to grow
    // upwards.
    return {e.position.x, canvas.y - e.position.y};
}

float ScrollRect::verticalNormalizedPosition() const {
    Node* c = content();
    if (!c) return 1;
    Rect view = viewport()->CanvasRect();
    Rect box = c->CanvasRect();
    float range = box.h - view.h;
    if (range <= 0) return 1;
    // 1 is the top and 0 the bottom. With a view 100 high at y 0 and content 300 high, the top
    // position has the content's lower edge at -200, and 200 / 200 is 1. Elastic content past an
    // edge gives values outside that range.
    return (view.y - box.y) / range;
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    Node* c = content();
    if (!c) return;
    LayoutGroup::ForceRebuild(*c);
    value = std::isnan(value) ? 1.f : Clamp01(value);
    Rect view = viewport()->CanvasRect();
    Rect box = c->CanvasRect();
    float range = box.h - view.h;
    float targetBottom = range <= 0 ? view.yMax() - box.h : view.y - value * range;
    Vec2 p = c->rect().anchoredPosition;
    c->editRect().anchoredPosition = {p.x, p.y + targetBottom - box.y};
    velocity_.y = 0;
    hasPrev_ = false;
}

float ScrollRect::horizontalNormalizedPosition() const {
    Node* c = content();
    if (!c) return 0;
    Rect view = viewport()->CanvasRect();
    Rect box = c->CanvasRect();
    float range = box.w - view.w;
    if (range <= 0) return 0;
    // 0 is the left end and 1 the right.
    return (view.x - box.x) / range;
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
    Node* c = content();
    if (!c) return;
    LayoutGroup::ForceRebuild(*c);
    value = std::isnan(value) ? 0.f : Clamp01(value);
    Rect view = viewport()->CanvasRect();
    Rect box = c->CanvasRect();
    float range = box.w - view.w;
    float targetLeft = range <= 0 ? view.x : view.x - value * range;
    Vec2 p = c->rect().anchoredPosition;
    c->editRect().anchoredPosition = {p.x + targetLeft - box.x, p.y};
    velocity_.x = 0;
    hasPrev_ = false;
}

void ScrollRect::ScrollTo(const Node& child) {
    Node* c = content();
    if (!c) return;
    LayoutGroup::ForceRebuild(*c);
    Rect view = viewport()->CanvasRect();
    Rect target = child.CanvasRect();
    Vec2 delta{horizontal ? view.x - target.x : 0, vertical ? view.yMax() - target.yMax() : 0};
    Vec2 p = c->rect().anchoredPosition;
    c->editRect().anchoredPosition = p + delta;
    // Clamped even for elastic lists: a jump never leaves the content out of bounds.
    if (movementType != MovementType::Unrestricted) c->editRect().anchoredPosition = c->rect().anchoredPosition + CalculateOffset({});
    velocity_ = {};
    hasPrev_ = false;
}

// Pressing on a gliding list stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    Node* c = content();
    if (!c) return;
    dragging_ = true;
    pointerStart_ = PointerCanvas(e);
    contentStart_ = c->rect().anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Node* c = content();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag rather than step by step, so after a pull past the edge
    // the content meets the pointer at the same spot again.
    Vec2 target = contentStart_ + (PointerCanvas(e) - pointerStart_);
    Vec2 offset = CalculateOffset(target - c->rect().anchoredPosition);
    // This is the position held at the edge; elastic lists then give back part of the pull. Pulled
    // 20 past the left edge of a view 100 wide, the content goes about 9.9 past it.
    target = target + offset;
    if (movementType == MovementType::Elastic) {
        Rect view = viewport()->CanvasRect();
        if (offset.x != 0) target.x -= RubberDelta(offset.x, view.w);
        if (offset.y != 0) target.y -= RubberDelta(offset.y, view.h);
    }
    SetContentPosition(target);
}

// The speed is kept, and LateUpdate turns it into the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Node* c = content();
    if (!c) return;
    Vec2 d = e.scrollDelta;
    if (vertical && !horizontal) d = {0, d.y};
    // Wheel away from the user shows what is above: the content moves down.
    Vec2 delta{horizontal ? d.x * scrollSensitivity : 0, vertical ? -d.y * scrollSensitivity : 0};
    // A list that only scrolls sideways follows an ordinary wheel when there is no sideways
    // movement.
    if (!vertical && horizontal && d.x == 0) delta.x = d.y * scrollSensitivity;
    MoveContent(delta);
    if (movementType != MovementType::Unrestricted) MoveContent(CalculateOffset({}));
    velocity_ = {};
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    hasPrev_ = false;
}

void ScrollRect::LateUpdate(float) {
    Node* c = content();
    if (!c) return;
    // Unscaled time keeps lists moving while the game's time is slowed or paused.
    float dt = static_cast<float>(scene()->time().unscaledDeltaTime());
    Vec2 pos = Read(*c).anchoredPosition;
    // Also guards the division by dt in the speed measurement.
    if (dt > 0) {
        if (!dragging_) {
            Vec2 offset = CalculateOffset({});
            float* p[2] = {&pos.x, &pos.y};
            float* v[2] = {&velocity_.x, &velocity_.y};
            float o[2] = {offset.x, offset.y};
            for (int axis = 0; axis < 2; ++axis) {
                // The spring acts only on an axis that is out of bounds; otherwise the axis
                // glides. decelerationRate is the share of speed left after one second, so 0.25
                // leaves half after half a second.
                if (movementType == MovementType::Elastic && o[axis] != 0) {
                    float target = *p[axis] + o[axis];
                    *p[axis] = SmoothDamp(*p[axis], target, *v[axis], elasticity, dt);
                    if (std::fabs(*p[axis] - target) < 0.01f) {
                        *p[axis] = target;
                        *v[axis] = 0;
                    }
                } else if (inertia) {
                    *v[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
                    *p[axis] += *v[axis] * dt;
                } else {
                    *v[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // The position must be written before the second CalculateOffset, which reads the
                // content's rectangle from the node.
                SetContentPosition(pos);
                pos = pos + CalculateOffset({});
            }
            SetContentPosition(pos);
            // Read back because a locked axis may have refused its new value.
            pos = Read(*c).anchoredPosition;
        } else if (inertia && hasPrev_) {
            Vec2 now = (pos - prevPosition_) / dt;
            // Smooths the speed over several frames, so one uneven frame does not decide the
            // glide: at dt 0.02 it moves a fifth of the way to the new value.
            velocity_ = velocity_ + (now - velocity_) * std::min(1.f, dt * 10);
        }
    }
    prevPosition_ = pos;
    hasPrev_ = true;
}

}  // namespace engine
