/*
 * Derives an upgrade's top level from the lengths of its two price lists.
 */
#include "game/data/UpgradeData.h"

namespace game {

int UpgradeData::GetMaxLevel() const {
    // Three coin prices and two gem prices give 4; with both lists empty the result is -1.
    return static_cast<int>(arrPriceCoins.size() + arrPriceGems.size()) - 1;
}

}  // namespace game
