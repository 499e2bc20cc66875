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
struct SelectableWatch;

// Base of the pressable controls: the interactable flag and the pressed and disabled looks.
// The look is put on when something it depends on changes: the setters and presses do it at
// once; changes of the tree and of CanvasGroup switches are seen at the next LateUpdate by the
// one control of the scene that stays awake for that, while the others sleep. A raycast group
// other than CanvasGroup must bump CanvasGroup's interaction clock when its switch changes.
class Selectable : public Component, public IPointerHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    ~Selectable() override;

    // Read only when a press begins.
    float pressedScale = 0.92f;

    // The looks: a control whose looks, state and graphic stand still is not called each frame,
    // so they change through these, which put the new look on at once.
    Transition transition() const { return transition_; }
    void setTransition(Transition value);
    const Color& normalColor() const { return normalColor_; }
    void setNormalColor(Color value);
    const Color& pressedColor() const { return pressedColor_; }
    void setPressedColor(Color value);
    const Color& disabledColor() const { return disabledColor_; }
    void setDisabledColor(Color value);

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
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float) override;

protected:
    void UpdateVisual();

private:
    void SetPressed(bool pressed);
    void FindGroups() const;
    bool GroupsAllowInteraction() const;
    void ApplyTint(UIGraphic& g) const;
    friend struct SelectableWatch;
    void Join();
    void Leave();

    Transition transition_ = Transition::ColorTint;
    Color normalColor_ = Color::White();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    bool interactable_ = true;
    bool pressed_ = false;
    // The scene's enabled controls, while this one is among them.
    SelectableWatch* watch_ = nullptr;
    bool lookDue_ = false;  // joined, its look not put on yet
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
};

}  // namespace engine
