#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "game/ui/PictureLookup.h"

namespace game {

class BoosterLabel;

// Builds the booster pieces as UI node trees for the 540 x 960 portrait canvas.
//
// On-screen countdowns (hidden while their booster is idle): a pill named `name` holding
// `<name>Icon` and `<name>Text`.
//
// BoostersWindow (hidden, a BoostersWindow): the window frame, Panel/Content/BoosterList (the
// scrolling list) with BoosterListContent, which the controller fills with two titles
// ("GroupLabel") and the rows: BoosterCell_<booster name> (Icon, Name, Description, Clock,
// Time, BuyButton_<booster name> with Price and a gem) and ExchangeCell_<offer id> (Icon,
// Name, CoinIcon, Coins, ExchangeBuy_<offer id> with Price and a gem).
class BoostersUI {
public:
    static constexpr const char* WINDOW = "BoostersWindow";
    static constexpr float ROW_WIDTH = 356;

    static engine::Prefab Window(PictureLookup pictures);
    static engine::Prefab BoosterCellTemplate(PictureLookup pictures);
    static engine::Prefab ExchangeCellTemplate(PictureLookup pictures);

    static constexpr const char* COINS_LABEL = "CoinsBoosterLabel";
    static constexpr const char* SHOP_LABEL = "ShopBoosterLabel";
    static constexpr const char* BUBBLE_LABEL = "BubbleBoosterLabel";

    static BoosterLabel* AddLabel(engine::Node& parent, const std::string& name, const PictureLookup& pictures,
                                  const std::string& icon, const engine::RectTransform& rect);
};

}  // namespace game
