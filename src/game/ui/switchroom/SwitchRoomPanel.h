#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SwitchRoomButton;
class SwitchRoomIndicator;

// The column of room buttons and its marker. Index = room index.
class SwitchRoomPanel : public engine::Component {
public:
    SwitchRoomIndicator* switchRoomIndicator = nullptr;
    std::vector<SwitchRoomButton*> switchRoomButtons;

    // Usable (val) or greyed out and not pressable; null outside the column.
    SwitchRoomButton* InitButton(bool val, int index);
    void ShowAlarm(int index);
    void MoveIndicatorTo(SwitchRoomButton& button, float indicatorSpeed);
    void SetSelectedBtn(const SwitchRoomButton* selectedBtn);
    SwitchRoomButton* GetButton(int index) const;

    std::string typeName() const override { return "SwitchRoomPanel"; }
};

}  // namespace game
