#pragma once
#include <memory>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

// An on/off switch: a tap flips it; the check graphic is shown while on.
class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies onValueChanged when the value changes.
    void setIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* graphic() const;
    void setGraphic(Graphic* check);

    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;

private:
    void ShowCheck();
    bool isOn_ = false;
    Graphic* check_ = nullptr;
    std::weak_ptr<const void> checkLife_;
};

}  // namespace engine
