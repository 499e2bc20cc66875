#include "game/ui/switchroom/SwitchRoomPanel.h"

#include "engine/core/Node.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/switchroom/SwitchRoomButton.h"
#include "game/ui/switchroom/SwitchRoomIndicator.h"

namespace game {

SwitchRoomButton* SwitchRoomPanel::GetButton(int index) const {
    if (index < 0 || index >= static_cast<int>(switchRoomButtons.size())) return nullptr;
    return switchRoomButtons[static_cast<size_t>(index)];
}

SwitchRoomButton* SwitchRoomPanel::InitButton(bool val, int index) {
    SwitchRoomButton* button = GetButton(index);
    if (button) button->SetEnable(val);
    return button;
}

void SwitchRoomPanel::ShowAlarm(int index) {
    if (SwitchRoomButton* button = GetButton(index); button && button->alarmUi) button->alarmUi->SetIsActive(true);
}

void SwitchRoomPanel::MoveIndicatorTo(SwitchRoomButton& button, float indicatorSpeed) {
    if (switchRoomIndicator) switchRoomIndicator->MoveTo(*button.node(), indicatorSpeed);
}

void SwitchRoomPanel::SetSelectedBtn(const SwitchRoomButton* selectedBtn) {
    // Buttons are matched by address, so passing null deselects the whole column. The selected one
    // also loses its badge in SetSelected.
    for (SwitchRoomButton* button : switchRoomButtons)
        if (button) button->SetSelected(button == selectedBtn);
}

}  // namespace game
