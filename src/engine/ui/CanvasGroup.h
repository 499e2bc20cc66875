#pragma once
#include "engine/core/Component.h"
#include "engine/input/IRaycastGroup.h"
#include "engine/render/AlphaGroup.h"

namespace engine {

// Fades a UI subtree and controls whether its controls take the pointer.
class CanvasGroup : public Component, public AlphaGroup, public IRaycastGroup {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    float groupAlpha() const override { return alpha; }
    bool BlocksRaycasts() const override { return blocksRaycasts; }
    bool Interactable() const override { return interactable; }
};

}  // namespace engine
