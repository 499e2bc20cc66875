#pragma once
#include "game/currency/CurrencyObject.h"
#include "game/data/AnimalData.h"

namespace game {

class ModelEvents;

// The state of one cat kind.
class AnimalModel {
public:
    AnimalModel() = default;
    explicit AnimalModel(const AnimalData& data);

    // Links to the record and recomputes income and both prices for the saved counts.
    void Init(const AnimalData& data);

    void UpdateCoinsCurrencyObject();
    void UpdateGemsCurrencyObject();
    void IncrPurchaseCountCoins();
    void IncrPurchaseCountGems();
    // The stored price objects themselves: callers may scale them.
    CurrencyObject& GetCoinsCurrency() { return coinsCurrencyObject; }
    CurrencyObject& GetGemCurrency() { return gemsCurrencyObject; }

    // A titan's income grows with its count; any other kind earns startIncome per cat.
    double Income() const;
    // Counts one more cat; the first one opens the kind and tells `events`.
    void IncrCount();
    void DecrCount();

    const AnimalData* animalData = nullptr;
    ModelEvents* events = nullptr;

    // Saved fields.
    int purchaseCountCoins = 0;
    int purchaseCountGems = 0;
    int count = 0;
    bool isOpen = false;
    CurrencyObject coinsCurrencyObject{CurrencyValueType::Coins, CurrencyActionType::Buy, 0};
    CurrencyObject gemsCurrencyObject{CurrencyValueType::Gems, CurrencyActionType::Buy, 0};
    double startIncome = 0;
};

}  // namespace game
