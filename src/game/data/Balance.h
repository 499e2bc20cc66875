#pragma once
#include <array>

namespace game {

// The game's economy: incomes, cat and planet prices, upgrade price scaling,
// price rounding and planet level thresholds. No instances; the income table is
// computed once by check() at start-up, or on first use when start-up has not run.
//
// The formulas cover planets 0 to 3. A planet index outside that range is read
// as the nearest planet of the range (a negative one as planet 0), so an
// over-long configuration gets prices and incomes instead of a crash.
class Balance {
public:
    static constexpr int ANIMALS_PER_ROOM = 6;
    static constexpr int MAX_ANIMAL_INDEX = 23;
    static constexpr int SHOP_DELTA = 3;
    static constexpr int PLANET_COUNT = 4;

    static constexpr double BasePrice = 560;
    static constexpr std::array<double, 5> IdCatPriceFactor{2.8, 4.9, 9.9, 15.5, 22.5};
    static constexpr std::array<double, 5> BaseBoughtCoef{1.15, 1.4, 2.1, 2.8, 3.7};
    static constexpr float InflationDiamondPrice = 10;

    Balance() = delete;

    // Recomputes the income table unconditionally and forgets cached planet prices.
    static void check();
    // Computes the table only when it does not exist yet.
    static void checkCalculate();
    static void CalculateBalance();
    // Raw estimate before the previous planet's scale is added.
    static double EstimatePlanetIncome(int p);

    // Income per second of one cat of kind c on planet p.
    static double GetCreatureIncome(int p, int c);
    // Coin price of kind c on planet p after n coin purchases; not rounded.
    static double GetCreaturePrice(int p, int c, int n);
    // Gem price of kind c on planet p after n gem purchases.
    static int GetCreatureCrystalPrice(int p, int c, int n);
    // An hour of planet p's income scale, rounded; planet 0 is never sold.
    static double GetPlanetPrice(int p);
    // Coin prices are scaled to the planet; gem prices only rounded.
    static double GetUpgradePriceCoins(int p, double upgradePrice, bool isCoinsPrice);
    // Keeps the digits down to the lowest complete group of three, halves to even.
    // Zero, negative and non-finite prices come back unchanged.
    static double RoundPrice(double price);
    static double GetPlanetNextMerges(double startExp, int planetLevel);

    // The income scale E[p] of planet p.
    static double PlanetIncomeEstimation(int p);
    static bool Calculated() { return calculated; }

private:
    static int TableIndex(int p);

    static inline bool calculated = false;
    static inline std::array<double, PLANET_COUNT> planetIncomeEstimation{};
    static inline std::array<double, PLANET_COUNT> cachedPlanetPrice{};
};

}  // namespace game
