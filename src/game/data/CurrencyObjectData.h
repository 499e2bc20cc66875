#pragma once
#include <string>

#include "game/currency/CurrencyActionType.h"
#include "game/currency/CurrencyValueType.h"
#include "game/data/AuthoredData.h"

namespace game {

// The authored kind of a price or reward; its amount is decided at run time.
class CurrencyObjectData : public AuthoredData {
public:
    CurrencyValueType currencyValueType = CurrencyValueType::Coins;
    CurrencyActionType currencyActionType = CurrencyActionType::Sell;
    std::string currencySprite;
};

}  // namespace game
