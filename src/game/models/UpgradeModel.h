#pragma once
#include <string>
#include <string_view>

#include "engine/events/Signal.h"
#include "game/currency/CurrencyObject.h"
#include "game/data/PlanetData.h"
#include "game/data/UpgradeData.h"

namespace game {

// One upgrade of one planet: its bought level and the price of the next one.
class UpgradeModel {
public:
    UpgradeModel() = default;
    UpgradeModel(const UpgradeData& data, const PlanetData& planet);

    // Sets both references only: a loaded upgrade keeps its saved level and price.
    void Init(const UpgradeData& data, const PlanetData& planet);

    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool v) { isAvailable = v; }
    bool IsOpen() const { return level > 0; }
    // No further level can be bought.
    bool IsMaxLevel() const;

    float GetValue() const { return GetValue(level); }
    float GetValue(int atLevel) const;
    std::string GetStringValue() const { return GetStringValue(level); }
    std::string GetStringValue(int atLevel) const { return GetStringValue(atLevel, upgradeData ? upgradeData->prefix : ""); }
    // The same with the unit written in the player's language.
    std::string GetStringValue(int atLevel, std::string_view unit) const;
    // "<value> <unit> => <next value> <unit>"
    std::string GetUpgradeStringValue() const;

    CurrencyObject& GetCurrency() { return currencyObject; }
    void UpdateCurrencyObject();
    // Takes the next level; the caller has already charged the price.
    void Upgrade();
    void OnUpgrade();

    const UpgradeData* upgradeData = nullptr;
    const PlanetData* planetData = nullptr;
    engine::Callback<> onUpgrade;

    // Saved fields.
    int level = 0;
    bool isAvailable = false;
    CurrencyObject currencyObject{CurrencyValueType::Coins, CurrencyActionType::Buy, 0};
};

}  // namespace game
