/*
 * Starts an object at amount zero; the record stays linked by pointer, so it must outlive it.
 */
#include "game/currency/CurrencyObject.h"

#include "game/data/CurrencyObjectData.h"

namespace game {

CurrencyObject::CurrencyObject(const CurrencyObjectData& data)
    : currencyObjectData(&data), value(0), valueType(data.currencyValueType), actionType(data.currencyActionType) {}

}  // namespace game
