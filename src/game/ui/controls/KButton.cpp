/*
 * Gives windows one handle on a button and its label. The accessors go through Lookup, which finds
 * both on the first call and keeps them.
 */
#include "game/ui/controls/KButton.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void KButton::Awake() { Lookup(); }

// Also on first use: a button built hidden is not awoken before a window rebinds it.
void KButton::Lookup() {
    if (looked_ || !node()) return;
    // Set before the search and kept even when no label turns up, so a label added later is not
    // noticed.
    looked_ = true;
    button_ = node()->GetComponent<engine::Button>();
    if (!button_) {
        engine::Log::Warning("KButton \"" + node()->name() + "\" has no button; one is added");
        button_ = node()->AddComponent<engine::Button>();
    }
    // Starts at the children, so a Text on the button's own node is passed over; the first child
    // with a Text in its subtree wins.
    for (const auto& child : node()->children())
        if ((buttonText_ = child->GetComponentInChildren<engine::Text>(true))) break;
}

engine::Button* KButton::button() {
    Lookup();
    return button_;
}

engine::Text* KButton::buttonText() {
    Lookup();
    return buttonText_;
}

const std::string& KButton::Text() {
    // Static because the caller gets a reference, which must stay valid after the return.
    static const std::string kNone;
    return buttonText() ? buttonText_->text.str() : kNone;
}

void KButton::SetText(const std::string& text) {
    if (buttonText()) buttonText_->text = text;
}

bool KButton::Enable() { return button()->interactable(); }

void KButton::SetEnable(bool value) { button()->setInteractable(value); }

void KButton::AddListener(std::function<void()> listener) {
    // An empty function is dropped here, so AddSingleListener with one just clears the listeners
    // added in code.
    if (listener) button()->onClick.AddListener(std::move(listener));
}

void KButton::RemoveAllListeners() { button()->onClick.RemoveAllListeners(); }

void KButton::AddSingleListener(std::function<void()> listener) {
    RemoveAllListeners();
    AddListener(std::move(listener));
}

}  // namespace game
