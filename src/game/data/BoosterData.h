#pragma once
#include <string>

#include "game/data/BoosterID.h"
#include "game/data/DataObject.h"

namespace game {

class BoosterData : public DataObject {
public:
    BoosterID id = BoosterID::DoubleCoin;
    std::string uiSprite;
    float duration = 0;  // hours
    double price = 0;    // gems
    double value = 1;    // the booster's factor
};

}  // namespace game
