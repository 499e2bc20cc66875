#include "game/models/UpgradeModel.h"

#include <charconv>

#include "game/data/Balance.h"
#include "game/utils/GameUtils.h"

namespace game {

UpgradeModel::UpgradeModel(const UpgradeData& data, const PlanetData& planet)
    : upgradeData(&data), planetData(&planet), level(data.startLevel), isAvailable(data.available) {
    UpdateCurrencyObject();
}

void UpgradeModel::Init(const UpgradeData& data, const PlanetData& planet) {
    upgradeData = &data;
    planetData = &planet;
}

bool UpgradeModel::IsMaxLevel() const { return upgradeData && level > upgradeData->GetMaxLevel(); }

float UpgradeModel::GetValue(int atLevel) const {
    if (!upgradeData) return 0;
    return upgradeData->startValue + upgradeData->stepValue * static_cast<float>(atLevel);
}

std::string UpgradeModel::GetStringValue(int atLevel, std::string_view unit) const {
    // Values are sums of float steps: 2.7999997 is shown as the 2.8 the table means.
    std::string text = GameUtils::ShortNumber(GetValue(atLevel), 3);
    text += ' ';
    text += unit;
    return text;
}

std::string UpgradeModel::GetUpgradeStringValue() const {
    return GetStringValue(level) + " => " + GetStringValue(level + 1);
}

void UpgradeModel::UpdateCurrencyObject() {
    if (!upgradeData || !planetData || level < 0) return;
    const auto& coins = upgradeData->arrPriceCoins;
    const auto& gems = upgradeData->arrPriceGems;
    const size_t at = static_cast<size_t>(level);
    // The level indexes both lists as if joined: with 3 coin prices and 2 gem prices, levels 0 to
    // 2 read the coins, and levels 3 and 4 read gem entries 0 and 1.
    if (at < coins.size()) {
        currencyObject.value =
            Balance::GetUpgradePriceCoins(planetData->index, static_cast<double>(coins[at]), true);
        currencyObject.valueType = CurrencyValueType::Coins;
    } else if (at - coins.size() < gems.size()) {
        currencyObject.value =
            Balance::GetUpgradePriceCoins(planetData->index, static_cast<double>(gems[at - coins.size()]), false);
        currencyObject.valueType = CurrencyValueType::Gems;
    }
    // Beyond the last priced level the object keeps the last price; nothing more is sold.
    currencyObject.actionType = CurrencyActionType::Buy;
}

void UpgradeModel::Upgrade() {
    ++level;
    if (!IsMaxLevel()) UpdateCurrencyObject();
    OnUpgrade();
}

void UpgradeModel::OnUpgrade() { onUpgrade(); }

}  // namespace game
