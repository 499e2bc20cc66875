/*
 * Checks the economy's income, price, rounding and level formulas in Balance against fixed
 * numbers, mostly as tables of rows whose failing entry is named in the message. The income and
 * price table belongs to the process, not to a test, and is filled by the first getter that needs
 * it or by an explicit check(). Tests therefore share it, and only the first one depends on
 * finding it empty. Exact results are compared with EXPECT_EQ, products of several factors with
 * EXPECT_DOUBLE_EQ, which allows a few units in the last place.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "game/data/Balance.h"

using game::Balance;

// Must stay the first test of this program: it sees the table before anyone computed it.
TEST(Balance, FirstUseComputesTheTableWithoutCheck) {
    // Stops here if the table is already filled, since the rest would then prove nothing about
    // first use; running the tests shuffled can cause that.
    ASSERT_FALSE(Balance::Calculated());
    EXPECT_EQ(Balance::GetCreatureIncome(1, 0), 153125377.0);
    EXPECT_TRUE(Balance::Calculated());
    // The price read before check() must equal the one after it, so filling the table again
    // changes nothing.
    const double lazy = Balance::GetPlanetPrice(2);
    Balance::check();
    EXPECT_EQ(Balance::GetPlanetPrice(2), lazy);
}

TEST(Balance, IncomeTable) {
    Balance::check();
    const double k = 153125377.0;
    EXPECT_EQ(Balance::PlanetIncomeEstimation(0), 1.0);
    EXPECT_EQ(Balance::PlanetIncomeEstimation(1), k);
    EXPECT_DOUBLE_EQ(Balance::PlanetIncomeEstimation(2), k * k);
    EXPECT_DOUBLE_EQ(Balance::PlanetIncomeEstimation(3), k * k * k);

    struct Row {
        int planet, kind;
        double income;
    };
    // Income doubles with each kind and grows by k with each planet: planet 0, kind 5 gives 2^5 =
    // 32, planet 2, kind 1 gives 2 * k * k.
    for (const Row& r : {Row{0, 0, 1}, Row{0, 5, 32}, Row{0, 23, 8388608}, Row{0, 24, 16777216},
                         Row{1, 0, k}, Row{1, 3, 8 * k}, Row{2, 1, 2 * k * k}})
        EXPECT_DOUBLE_EQ(Balance::GetCreatureIncome(r.planet, r.kind), r.income) << r.planet << "/" << r.kind;
}

TEST(Balance, CreatureCoinPrices) {
    struct Row {
        int planet, kind, bought;
        double price;
    };
    EXPECT_EQ(Balance::GetCreaturePrice(0, 0, 0), 560.0);
    // On planet 0 the price is 560 * 2.8^kind * 1.15^bought, so kind 1 costs 1568 and a second cat
    // of kind 0 costs 644. On planet 1 the step between kinds is 4.9. Planet -2 is priced as
    // planet 0.
    for (const Row& r : {Row{0, 0, 1, 644}, Row{0, 0, 2, 740.6}, Row{0, 1, 0, 1568}, Row{0, 5, 0, 96378.0608},
                         Row{0, 5, 3, 146578.98321920}, Row{1, 0, 0, 153125377}, Row{1, 1, 0, 750314347.3},
                         Row{-2, 1, 0, 1568}})
        EXPECT_DOUBLE_EQ(Balance::GetCreaturePrice(r.planet, r.kind, r.bought), r.price)
            << r.planet << "/" << r.kind << "/" << r.bought;
}

// At 1.15 per purchase the price leaves the range of double after roughly 5000 purchases, so a
// loop over the count has to stop there instead of running two billion steps.
TEST(Balance, HugePurchaseCountEndsAtInfinityQuickly) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(std::isinf(Balance::GetCreaturePrice(0, 0, std::numeric_limits<int>::max())));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST(Balance, CreatureGemPrices) {
    struct Row {
        int planet, kind, bought, gems;
    };
    // The rows fit half the kind rounded up, at least 1, plus 3 per planet and 1 per full ten
    // bought: planet 3, kind 24 gives 12 + 9 = 21.
    for (const Row& r : {Row{0, 0, 0, 1}, Row{0, 2, 0, 1}, Row{0, 3, 0, 2}, Row{0, 23, 0, 12}, Row{0, 24, 0, 12},
                         Row{1, 0, 0, 4}, Row{3, 24, 0, 21}, Row{0, 0, 9, 1}, Row{0, 0, 10, 2}, Row{0, 0, 25, 3}})
        EXPECT_EQ(Balance::GetCreatureCrystalPrice(r.planet, r.kind, r.bought), r.gems)
            << r.planet << "/" << r.kind << "/" << r.bought;
}

TEST(Balance, PlanetPricesAndTheirCache) {
    Balance::check();
    // Out of order, so that a cache keyed wrongly hands one planet's price to another.
    EXPECT_EQ(Balance::GetPlanetPrice(2), 8.4E+19);
    EXPECT_EQ(Balance::GetPlanetPrice(1), 551000000000.0);
    EXPECT_DOUBLE_EQ(Balance::GetPlanetPrice(3), 1.3E+28);
    EXPECT_EQ(Balance::GetPlanetPrice(0), 0.0);
    EXPECT_EQ(Balance::GetPlanetPrice(1), 551000000000.0);
    EXPECT_EQ(Balance::GetPlanetPrice(2), 8.4E+19);
    // Outside the four planets: the nearest one, never a read past the table.
    EXPECT_EQ(Balance::GetPlanetPrice(-1), 0.0);
    EXPECT_EQ(Balance::GetPlanetPrice(7), Balance::GetPlanetPrice(3));
    EXPECT_EQ(Balance::GetCreatureIncome(9, 0), Balance::GetCreatureIncome(3, 0));
}

TEST(Balance, RoundPrice) {
    struct Row {
        double in, out;
    };
    // Below 1000 the step is 1, then 1000, then a million, with ties going to the even multiple:
    // 1500 and 2500 both give 2000. Negative values keep the step of 1.
    for (const Row& r : {Row{560, 560}, Row{999.5, 1000}, Row{1234, 1000}, Row{1499, 1000}, Row{1500, 2000},
                         Row{2500, 2000}, Row{3500, 4000}, Row{12345, 12000}, Row{123456, 123000},
                         Row{999999, 1000000}, Row{1234567, 1000000}, Row{1.5, 2}, Row{2.5, 2}, Row{0.5, 0},
                         Row{0, 0}, Row{-2500, -2500}})
        EXPECT_EQ(Balance::RoundPrice(r.in), r.out) << r.in;
    // NaN never equals itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(Balance::RoundPrice(std::nan(""))));
    EXPECT_TRUE(std::isinf(Balance::RoundPrice(std::numeric_limits<double>::infinity())));
}

TEST(Balance, UpgradePricesScaleCoinsToThePlanet) {
    struct Row {
        int planet;
        double authored;
        bool coins;
        double price;
    };
    // Planet 1 scales by 153125377 / 560, about 273438: 100 becomes 27343817 and rounds to
    // 27000000. Prices not in coins pass through unscaled.
    for (const Row& r : {Row{0, 100, true, 100}, Row{1, 100, true, 27000000}, Row{2, 100, true, 4E+15},
                         Row{1, 1000, true, 273000000}, Row{0, 15, false, 15}, Row{3, 15, false, 15},
                         Row{0, 1234, true, 1000}})
        EXPECT_EQ(Balance::GetUpgradePriceCoins(r.planet, r.authored, r.coins), r.price)
            << r.planet << "/" << r.authored << "/" << r.coins;
}

// The threshold is the first argument plus ten times the square of the second: 5 + 10 * 9 = 95.
// For 100000 the square alone is 1e10, beyond a 32-bit int.
TEST(Balance, PlanetLevelThresholds) {
    EXPECT_EQ(Balance::GetPlanetNextMerges(5, 1), 15);
    EXPECT_EQ(Balance::GetPlanetNextMerges(5, 2), 45);
    EXPECT_EQ(Balance::GetPlanetNextMerges(5, 3), 95);
    EXPECT_EQ(Balance::GetPlanetNextMerges(0, 100000), 1e11);  // no int overflow
}
