#pragma once
#include "game/currency/CurrencyObject.h"
#include "game/data/AchieveData.h"

namespace game {

class AchieveModel {
public:
    AchieveModel() = default;
    explicit AchieveModel(const AchieveData& data);

    void Init(const AchieveData& data) { achieveData = &data; }

    // Counts val; true only on the call that completes the achievement.
    bool Add(int val);
    // The reward with its amount set to `amount` (the remote "achievement_reward").
    CurrencyObject& GetCurrency(double amount);

    const AchieveData* achieveData = nullptr;

    // Saved fields.
    int value = 0;
    CurrencyObject curencyObject{CurrencyValueType::Gems, CurrencyActionType::Sell, 0};
    bool IsOpen = false;
    bool IsComplete = false;
    bool IsReceived = false;
};

}  // namespace game
