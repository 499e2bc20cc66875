#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that runs onClick on a tap.
class Button : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData&) override;
    // A tap from code (automation): runs onClick when the button can be pressed.
    void Press();
};

}  // namespace engine
