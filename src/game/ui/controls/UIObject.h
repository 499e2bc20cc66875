#pragma once
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Base of every window: showing and hiding is activating and deactivating its node. A window
// of its own (not one inside another window) opens with a short pop: its panel grows to its
// size and the whole of it, shade included, fades in. It counts as shown from the first frame
// (its controls take presses at once), so nothing that waits for it changes.
class UIObject : public engine::Component {
public:
    static constexpr float POP_SECONDS = 0.16f;
    static constexpr float POP_START_SCALE = 0.86f;

    engine::RectTransform& UITransform();

    virtual void Show();
    virtual void Hide();

    // Shown and not inside a hidden parent.
    bool IsShown() const;
    // The opening pop is under way.
    bool IsPopping() const { return popFade_.IsActive(); }

    void OnDestroy() override;
    std::string typeName() const override { return "UIObject"; }

private:
    void Pop();
    void EndPop();

    engine::CanvasGroup* popGroup_ = nullptr;
    engine::Tween popFade_;
    engine::Tween popScale_;
};

}  // namespace game
