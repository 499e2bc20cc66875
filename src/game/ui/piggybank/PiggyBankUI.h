#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

// The piggy-bank window. Node names (stable):
//   PiggyBankWindow (hidden, a PiggyBankWindow): the window frame, Panel/Content/Pig,
//   Panel/Content/About, Panel/Content/Coins (CoinsIcon, CoinsLabel),
//   Panel/Content/PiggyDoubleButton (PiggyDoubleButtonLabel, with a video icon),
//   Panel/Content/PiggyGetButton (PiggyGetButtonLabel)
class PiggyBankUI {
public:
    static constexpr const char* WINDOW = "PiggyBankWindow";
    static constexpr const char* DOUBLE_BUTTON = "PiggyDoubleButton";
    static constexpr const char* GET_BUTTON = "PiggyGetButton";

    static engine::Prefab Window(PictureLookup pictures);
};

}  // namespace game
