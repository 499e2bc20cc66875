#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataObject.h"
#include "game/data/UpgradeType.h"

namespace game {

class UpgradeData : public DataObject {
public:
    UpgradeType type = UpgradeType::BoxTime;
    std::string uiSprite;
    std::string prefix;  // unit written after the value
    int startLevel = 0;
    float startValue = 0;
    float stepValue = 0;
    bool available = false;
    // Entry i prices the level after level i; gem prices follow the coin-priced levels.
    std::vector<std::int64_t> arrPriceCoins;
    std::vector<std::int64_t> arrPriceGems;

    // The highest level that still has a price.
    int GetMaxLevel() const;
};

}  // namespace game
