#pragma once
#include "game/currency/CurrencyObject.h"
#include "game/data/ExchangeData.h"

namespace game {

// One gem-to-coin offer; its values are set each time the booster window opens.
class ExchangeModel {
public:
    ExchangeModel() = default;
    explicit ExchangeModel(const ExchangeData& data) : exchangeData(&data) {}

    void Init(const ExchangeData& data) { exchangeData = &data; }

    double BuyValue() const { return CurrencyBuy.value; }
    void SetBuyValue(double v) { CurrencyBuy.value = v; }
    double SellValue() const { return CurrencySell.value; }
    void SetSellValue(double v) { CurrencySell.value = v; }

    const ExchangeData* exchangeData = nullptr;

    // Saved fields.
    CurrencyObject CurrencyBuy{CurrencyValueType::Gems, CurrencyActionType::Buy, 0};
    CurrencyObject CurrencySell{CurrencyValueType::Coins, CurrencyActionType::Sell, 0};
};

}  // namespace game
