#pragma once
#include <string>
#include <vector>

#include "game/data/CurrencyObjectData.h"
#include "game/data/DataObject.h"

namespace game {

class MissionData : public DataObject {
public:
    int index = 0;
    std::string uiSprite;
    float duration = 0;  // hours
    // Kinds of reward; the amounts are set when the mission list is shown.
    std::vector<CurrencyObjectData> rewardCurrencyObjectDatas;
};

}  // namespace game
