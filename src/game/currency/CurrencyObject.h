#pragma once
#include "game/currency/CurrencyActionType.h"
#include "game/currency/CurrencyValueType.h"

namespace game {

class CurrencyObjectData;

// A price or a reward: an amount in one currency, paid or received.
class CurrencyObject {
public:
    CurrencyObject() = default;
    CurrencyObject(CurrencyValueType type, CurrencyActionType action, double amount)
        : value(amount), valueType(type), actionType(action) {}
    // Takes the kind from the authored record; the amount is decided later.
    explicit CurrencyObject(const CurrencyObjectData& data);

    // Scales this very object, so a stored price changes with it.
    CurrencyObject& MultValue(double num) {
        value *= num;
        return *this;
    }

    // Links the record (for its icon) and nothing else.
    void Init(const CurrencyObjectData& data) { currencyObjectData = &data; }

    // Not saved; none for objects made in code.
    const CurrencyObjectData* currencyObjectData = nullptr;

    // Saved fields.
    double value = 0;
    CurrencyValueType valueType = CurrencyValueType::Coins;
    CurrencyActionType actionType = CurrencyActionType::Buy;
};

}  // namespace game
