/*
 * Counts progress towards a record's needValue and completes once; with no record linked, progress
 * still adds up but nothing completes.
 */
#include "game/models/AchieveModel.h"

namespace game {

AchieveModel::AchieveModel(const AchieveData& data)
    : achieveData(&data),
      curencyObject(data.currencyType, CurrencyActionType::Sell, 0),
      IsOpen(data.isOpen) {}

bool AchieveModel::Add(int val) {
    // Once complete, value stays frozen and a later call cannot report completion again.
    if (IsComplete) return false;
    value += val;
    if (achieveData && value >= achieveData->needValue) {
        IsComplete = true;
        return true;
    }
    return false;
}

CurrencyObject& AchieveModel::GetCurrency(double amount) {
    curencyObject.value = amount;
    return curencyObject;
}

}  // namespace game
