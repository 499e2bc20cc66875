#include <gtest/gtest.h>

#include "game/data/Balance.h"
#include "game/data/TestConfig.h"
#include "game/models/UpgradeModel.h"

using namespace game;

namespace {

// The small fixture prices every upgrade at 100 and 200 coins, then 5 gems.
class Upgrades : public ::testing::Test {
protected:
    std::unique_ptr<GameData> data = testcfg::LoadSmall();
    const UpgradeData& boxTime(int planet) { return data->planetDatas[planet].upgradeDatas[0]; }
};

// Levels 0 and 1 are paid in coins and level 2 in gems. The coin prices differ between the
// planets, while the gem price is 5 on both.
TEST_F(Upgrades, PriceRowsOnTheFirstTwoPlanets) {
    struct Row {
        int planet;
        int level;
        double price;
        CurrencyValueType currency;
    } rows[] = {
        {0, 0, 100, CurrencyValueType::Coins},      {0, 1, 200, CurrencyValueType::Coins},
        {0, 2, 5, CurrencyValueType::Gems},         {1, 0, 27000000, CurrencyValueType::Coins},
        {1, 1, 55000000, CurrencyValueType::Coins}, {1, 2, 5, CurrencyValueType::Gems},
    };
    for (const Row& r : rows) {
        UpgradeModel m(boxTime(r.planet), data->planetDatas[r.planet]);
        m.level = r.level;
        // Needed because level was assigned directly; this call brings the stored price in line
        // with the new level before it is read.
        m.UpdateCurrencyObject();
        EXPECT_EQ(m.GetCurrency().value, r.price) << "planet " << r.planet << " level " << r.level;
        EXPECT_EQ(m.GetCurrency().valueType, r.currency) << "planet " << r.planet << " level " << r.level;
        EXPECT_EQ(m.GetCurrency().actionType, CurrencyActionType::Buy);
    }
}

TEST_F(Upgrades, BuyingWalksThePricesAndTellsEveryPurchase) {
    UpgradeModel m(boxTime(0), data->planetDatas[0]);
    int told = 0;
    m.onUpgrade = [&] { ++told; };
    EXPECT_FALSE(m.IsOpen());
    // At level 0 no step has been added yet, so the value equals startValue.
    EXPECT_EQ(m.GetValue(), boxTime(0).startValue);
    m.Upgrade();
    EXPECT_TRUE(m.IsOpen());
    EXPECT_EQ(m.GetCurrency().value, 200);
    m.Upgrade();
    EXPECT_EQ(m.GetCurrency().value, 5);
    EXPECT_FALSE(m.IsMaxLevel());
    m.Upgrade();
    // The last level keeps the price just paid; nothing more can be bought.
    EXPECT_TRUE(m.IsMaxLevel());
    EXPECT_EQ(m.level, 3);
    EXPECT_EQ(m.GetCurrency().value, 5);
    EXPECT_EQ(told, 3);
}

TEST_F(Upgrades, ValueTextsUseTheShortestNumberAndTheUnit) {
    UpgradeData u;
    u.startValue = 30;
    u.stepValue = -2;
    u.prefix = "s";
    u.arrPriceCoins = {1, 2, 3, 4};
    UpgradeModel m(u, data->planetDatas[0]);
    m.level = 2;
    EXPECT_EQ(m.GetUpgradeStringValue(), "26 s => 24 s");
    u.stepValue = -0.8f;
    EXPECT_EQ(m.GetStringValue(3), "27.6 s");
    // Nine float steps off 10 leave 2.7999997 behind.
    u.startValue = 10;
    EXPECT_EQ(m.GetStringValue(9), "2.8 s");
}

TEST_F(Upgrades, AssignedSlotReplacesTheEarlierOne) {
    UpgradeModel m(boxTime(0), data->planetDatas[0]);
    int first = 0, second = 0;
    m.onUpgrade = [&] { ++first; };
    // onUpgrade holds a single callback: assigning again drops the first, so two parties cannot
    // both listen through it.
    m.onUpgrade = [&] { ++second; };
    m.Upgrade();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
