#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

// The upgrade shop's window and row templates. Node names (automation clicks them):
//   UpgradeWindow: the common frame, Panel/Content/List/Rows
//   a row ("UpgradeCell", renamed UpgradeCell<type> when filled, type as in the
//   configuration, e.g. UpgradeCellBoxTime): Icon, UpgradeName, Value, Description, Alarm and
//   BuyButton (BuyButtonLabel, BuyButtonIcon), renamed UpgradeBuy<type>.
class UpgradePrefabs {
public:
    static constexpr float ROW_HEIGHT = 164;

    static engine::Prefab Window(PictureLookup pictures);
    static engine::Prefab Cell(PictureLookup pictures);
};

}  // namespace game
