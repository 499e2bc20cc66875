#include "game/data/Balance.h"

#include <algorithm>
#include <cmath>

namespace game {

int Balance::TableIndex(int p) { return std::clamp(p, 0, PLANET_COUNT - 1); }

void Balance::check() { CalculateBalance(); }

void Balance::checkCalculate() {
    if (!calculated) CalculateBalance();
}

void Balance::CalculateBalance() {
    // First, so that the income lookups below do not start the computation again.
    calculated = true;
    planetIncomeEstimation.fill(0);
    cachedPlanetPrice.fill(0);
    for (int p = 0; p < PLANET_COUNT; ++p) {
        planetIncomeEstimation[p] = EstimatePlanetIncome(p);
        if (p >= 1) planetIncomeEstimation[p] += planetIncomeEstimation[p - 1];
    }
}

double Balance::EstimatePlanetIncome(int p) {
    if (p <= 0) return 1;
    const int q = p - 1;
    // A full planet q: the titan plus sixteen cats of each room's top kind.
    double rooms = GetCreatureIncome(q, 5);
    rooms += GetCreatureIncome(q, 11);
    rooms += GetCreatureIncome(q, 17);
    rooms += GetCreatureIncome(q, 23);
    return GetCreatureIncome(q, 24) + rooms * 16;
}

double Balance::PlanetIncomeEstimation(int p) {
    checkCalculate();
    return planetIncomeEstimation[TableIndex(p)];
}

double Balance::GetCreatureIncome(int p, int c) {
    checkCalculate();
    const float power = static_cast<float>(std::pow(2.0, c));
    return planetIncomeEstimation[TableIndex(p)] * power;
}

double Balance::GetCreaturePrice(int p, int c, int n) {
    checkCalculate();
    const int i = std::clamp(p, 0, static_cast<int>(IdCatPriceFactor.size()) - 1);
    double price = p <= 0 ? BasePrice : planetIncomeEstimation[TableIndex(p)];
    // One by one, so the results match the authored price lists digit for digit;
    // a huge purchase count from a damaged save stops once the price is infinite.
    for (int k = 0; k < c && std::isfinite(price); ++k) price *= IdCatPriceFactor[i];
    for (int k = 0; k < n && std::isfinite(price); ++k) price *= BaseBoughtCoef[i];
    return price;
}

int Balance::GetCreatureCrystalPrice(int p, int c, int n) {
    checkCalculate();
    const int byKind = static_cast<int>(std::ceil(static_cast<float>(c) * 0.5f));
    const int byPurchases = static_cast<int>(std::floor(static_cast<float>(n) / InflationDiamondPrice));
    return std::max(1, byKind) + 3 * p + byPurchases;
}

double Balance::GetPlanetPrice(int p) {
    checkCalculate();
    if (p <= 0) return 0;
    const int at = TableIndex(p);
    if (cachedPlanetPrice[at] != 0) return cachedPlanetPrice[at];
    cachedPlanetPrice[at] = RoundPrice(planetIncomeEstimation[at] * 3600);
    return cachedPlanetPrice[at];
}

double Balance::GetUpgradePriceCoins(int p, double upgradePrice, bool isCoinsPrice) {
    checkCalculate();
    double value = upgradePrice;
    if (isCoinsPrice) value = GetCreaturePrice(p, 0, 0) / GetCreaturePrice(0, 0, 0) * upgradePrice;
    return RoundPrice(value);
}

double Balance::RoundPrice(double price) {
    if (!(price > 0) || !std::isfinite(price)) return price;
    const int k = static_cast<int>(std::trunc(std::log10(price)));
    const double m = std::pow(10.0, k - k % 3);
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    return m * std::nearbyint(price / m);
}

double Balance::GetPlanetNextMerges(double startExp, int planetLevel) {
    const double level = planetLevel;
    return level * level * 10 + startExp;
}

}  // namespace game
