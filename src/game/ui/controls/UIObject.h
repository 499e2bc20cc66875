#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Base of every window: showing and hiding is activating and deactivating its node. A window
// of its own (not one inside another window) opens with a short pop: its panel grows to its
// size and the whole of it, shade included, fades in. It counts as shown from the first frame
// (its controls take presses at once), so nothing that waits for it changes. It closes the
// same way backwards: from the first frame of its closing it counts as hidden and takes no
// press (taps reach what is below), and its node goes inactive when the motion ends.
class UIObject : public engine::Component {
public:
    static constexpr float POP_SECONDS = 0.16f;
    static constexpr float POP_START_SCALE = 0.86f;
    static constexpr float CLOSE_SECONDS = 0.12f;

    engine::Node::RectEdit UITransform();

    virtual void Show();
    virtual void Hide();

    // Shown and not inside a hidden parent.
    bool IsShown() const;
    // The opening pop is under way.
    bool IsPopping() const { return popFade_.IsActive() && !closing_; }
    // The closing motion is under way: hidden for everything but the eye.
    bool IsClosing() const { return closing_; }

    void OnDestroy() override;
    std::string typeName() const override { return "UIObject"; }

private:
    void Pop();
    void EndPop();
    // Starts the closing motion; false when the window closes at once instead.
    bool Close();
    void FinishClose();

    bool closing_ = false;
    engine::CanvasGroup* popGroup_ = nullptr;
    engine::Tween popFade_;
    engine::Tween popScale_;
};

}  // namespace game
