/*
 * Keeps an on/off value and its check graphic in step: changing either ends in ShowCheck, and
 * clicks go through setIsOn so listeners hear them.
 */
#include "engine/ui/Toggle.h"

#include "engine/render/Graphic.h"

namespace engine {

void Toggle::setIsOn(bool value) {
    if (isOn_ == value) return;
    SetIsOnWithoutNotify(value);
    // Comes last, so a listener reading isOn() already sees the new value.
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowCheck();
}

Graphic* Toggle::graphic() const { return checkLife_.expired() ? nullptr : check_; }

void Toggle::setGraphic(Graphic* check) {
    check_ = check;
    checkLife_ = check ? check->lifetime() : std::weak_ptr<const void>{};
    ShowCheck();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) setIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic()) g->setEnabled(isOn_);
}

}  // namespace engine
