#pragma once
#include <string>
#include <vector>

#include "game/data/DataObject.h"
#include "game/data/RoomData.h"
#include "game/data/UpgradeData.h"

namespace game {

class PlanetData : public DataObject {
public:
    int index = 0;
    std::string uiSprite;
    std::string uiLockedSprite;
    double expForNextLevel = 0;
    int startLevel = 1;
    std::vector<RoomData> roomDatas;
    std::vector<UpgradeData> upgradeDatas;
    bool isOpen = false;

    // Coins to buy the planet; 0 for every planet in a debug build.
    double GetPrice() const;
    std::string GetPriceStringFormatted() const;
};

}  // namespace game
