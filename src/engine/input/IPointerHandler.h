#pragma once
#include "engine/input/PointerEventData.h"

namespace engine {

// Implemented by components that take pointer events (UI controls and field objects).
// Events go to the nearest node, walking up from the one hit, that has a component taking
// that kind of event: presses (down, up, click) and drags are looked up separately, so a
// button inside a scroll view takes the tap while the scroll view takes the drag.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    // Sent at press time to the future drag target, before any drag (stops inertia).
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}

    virtual bool HandlesPress() const { return true; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }
};

}  // namespace engine
