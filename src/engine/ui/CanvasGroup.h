#pragma once
#include "engine/core/Component.h"
#include "engine/input/IRaycastGroup.h"
#include "engine/render/AlphaGroup.h"

namespace engine {

// Fades a UI subtree and controls whether its controls take the pointer.
class CanvasGroup : public Component, public AlphaGroup, public IRaycastGroup {
public:
    float alpha = 1;
    bool blocksRaycasts = true;

    bool interactable() const { return interactable_; }
    void setInteractable(bool value) {
        if (interactable_ == value) return;
        interactable_ = value;
        ++interactionClock_;
    }

    float groupAlpha() const override { return alpha; }
    bool BlocksRaycasts() const override { return blocksRaycasts; }
    bool Interactable() const override { return interactable_; }

    void OnEnable() override { ++interactionClock_; }
    void OnDisable() override { ++interactionClock_; }

    // Grows whenever some group's say over its controls may have changed: the controls, which
    // are not called each frame, look at their groups again when it moved.
    static unsigned long long interactionClock() { return interactionClock_; }

private:
    bool interactable_ = true;
    static inline unsigned long long interactionClock_ = 0;
};

}  // namespace engine
