#include "game/ui/switchroom/SwitchRoomButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/ui/controls/AlarmUI.h"

namespace game {

void SwitchRoomButton::Awake() {
    KButton::Awake();
    if (!image) image = node()->GetComponent<engine::Image>();
}

void SwitchRoomButton::Start() {
    if (alarmUi) alarmUi->SetIsActive(false);
}

void SwitchRoomButton::SetSelected(bool val) {
    // SetSelected may run before Awake has found the image, so it looks here too.
    if (!image) image = node()->GetComponent<engine::Image>();
    if (image) image->sprite = val ? selectedSprite : normalSprite;
    if (val && alarmUi) alarmUi->SetIsActive(false);
}

engine::Node::RectEdit SwitchRoomButton::LayoutRect() { return node()->editRect(); }

}  // namespace game
