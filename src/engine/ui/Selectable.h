#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerHandler.h"

namespace engine {

class UIGraphic;
class IRaycastGroup;

// Base of the pressable controls: the interactable flag and the pressed and disabled looks.
class Selectable : public Component, public IPointerHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    Transition transition = Transition::ColorTint;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Interactable and not inside a canvas group that turned its controls off.
    bool IsInteractable() const {
        if (!interactable_) return false;
        // Most controls sit under no canvas group: nothing to walk while the tree stands.
        if (groups_.empty() && scene() && groupsVersion_ == scene()->structureVersion()) return true;
        return GroupsAllowInteraction();
    }
    bool isPressed() const { return pressed_; }

    // The graphic the looks apply to; the node's own UI graphic unless set.
    UIGraphic* targetGraphic() const;
    void setTargetGraphic(UIGraphic* graphic);

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnDisable() override;
    void LateUpdate(float) override;

protected:
    void UpdateVisual();

private:
    void SetPressed(bool pressed);
    void FindGroups() const;
    bool GroupsAllowInteraction() const;
    void ApplyTint(UIGraphic& g) const;
    bool interactable_ = true;
    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 restScale_{1, 1, 1};
    UIGraphic* target_ = nullptr;
    std::weak_ptr<const void> targetLife_;
    bool targetSet_ = false;
    // The node's own graphic, as found at the scene's structure version.
    mutable UIGraphic* ownGraphic_ = nullptr;
    mutable unsigned long long ownGraphicVersion_ = 0;
    // The canvas groups above this control, as found at the scene's structure version.
    mutable std::vector<std::pair<const Component*, const IRaycastGroup*>> groups_;
    mutable unsigned long long groupsVersion_ = 0;
    // The graphic the last look went to and the tree version it was found at: until the tree
    // changes, a frame's look needs no lookup.
    UIGraphic* lookGraphic_ = nullptr;
    unsigned long long lookVersion_ = 0;
};

}  // namespace engine
