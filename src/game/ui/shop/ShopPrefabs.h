#pragma once
#include "engine/core/Node.h"
#include "game/ui/PictureLookup.h"

namespace game {

// The cat shop's window and row templates. Node names (automation clicks them):
//   ShopWindow: the common frame (Panel/CloseButton, Shade), Panel/Content/List/Rows
//   a row ("ShopCell", renamed ShopCell<kind> when filled): Icon, RoomIcon, KindName, Income,
//     Purchased, CoinButton (CoinButtonLabel), GemButton (GemButtonLabel), FreeButton, Alarm;
//     the three buttons are renamed ShopCoin<kind>, ShopGem<kind>, ShopFree<kind> when filled.
class ShopPrefabs {
public:
    static constexpr float ROW_HEIGHT = 150;

    static engine::Prefab Window(PictureLookup pictures);
    static engine::Prefab Cell(PictureLookup pictures);
};

}  // namespace game
