#pragma once
#include <string>

#include "game/data/DataObject.h"

namespace game {

class ExchangeData : public DataObject {
public:
    int id = 0;  // sets the offer's gem price and coin amount
    std::string uiSprite;
};

}  // namespace game
