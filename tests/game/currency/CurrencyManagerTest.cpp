#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "game/currency/RecordingSink.h"
#include "game/data/CurrencyObjectData.h"
#include "game/manager/GameFixture.h"
#include "game/services/Analytics.h"
#include "support/Wallet.h"

using fixture::Game;
using game::CurrencyActionType;
using game::CurrencyObject;
using game::CurrencyValueType;

namespace {

constexpr CurrencyValueType Coins = CurrencyValueType::Coins;
constexpr CurrencyValueType Gems = CurrencyValueType::Gems;
constexpr CurrencyValueType Animal = CurrencyValueType::Animal;
constexpr CurrencyActionType Buy = CurrencyActionType::Buy;
constexpr CurrencyActionType Sell = CurrencyActionType::Sell;

// Adds up every planet, so a box given twice or on another planet shows in the total. The place of
// the box is checked separately through box(0, 4).
int MissionBoxes(Game& g) {
    int total = 0;
    for (auto& planet : g.model().planetModels)
        for (auto& room : planet.roomModels)
            for (auto& box : room.boxModels) total += box.missionCount;
    return total;
}

}  // namespace

TEST(CurrencyManager, AppliesPricesAndRewardsToTheWallet) {
    struct Case {
        const char* what;
        double coins, gems;
        CurrencyObject obj;
        bool can, processed;
        double coinsAfter, gemsAfter;
        int boxes;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"buy exactly the balance", 100, 50, {Coins, Buy, 100}, true, true, 0, 50, 0},
        {"buy one coin short", 99, 50, {Coins, Buy, 100}, false, false, 99, 50, 0},
        {"sell more coins than held", 10, 50, {Coins, Sell, 50}, false, true, 60, 50, 0},
        {"buy with gems", 100, 50, {Gems, Buy, 5}, true, true, 100, 45, 0},
        {"buy one gem short", 100, 50, {Gems, Buy, 51}, false, false, 100, 50, 0},
        {"sell gems", 100, 50, {Gems, Sell, 5}, true, true, 100, 55, 0},
        {"a cat is never a price", 100, 50, {Animal, Buy, 1}, true, false, 100, 50, 0},
        {"a cat reward gives one box whatever the amount", 100, 50, {Animal, Sell, 5}, true, true, 100, 50, 1},
        {"a negative price is not a gift", 100, 50, {Coins, Buy, -10}, false, false, 100, 50, 0},
        {"a reward that is not a number", 100, 50, {Gems, Sell, nan}, false, false, 100, 50, 0},
        {"unknown currency", 100, 50, {static_cast<CurrencyValueType>(7), Sell, 1}, false, false, 100, 50, 0},
        {"unknown action", 100, 50, {Coins, static_cast<CurrencyActionType>(9), 1}, true, false, 100, 50, 0},
    };
    for (const Case& c : cases) {
        Game g;
        g.Populate(0, 0, 2);
        auto& player = g.model().playerModel;
        testwallet::SetCoins(player, c.coins);
        testwallet::SetGems(player, c.gems);
        int coinCalls = 0, gemCalls = 0;
        player.coinsChanged = [&](CurrencyValueType type, double v) {
            EXPECT_EQ(type, Coins);
            EXPECT_EQ(v, player.Coins());
            ++coinCalls;
        };
        player.gemsChanged = [&](CurrencyValueType type, double v) {
            EXPECT_EQ(type, Gems);
            EXPECT_EQ(v, player.Gems());
            ++gemCalls;
        };

        EXPECT_EQ(g.manager->canProcess(c.obj), c.can) << c.what;
        EXPECT_EQ(g.manager->CurrencyProcess(c.obj), c.processed) << c.what;
        EXPECT_EQ(g.manager->Coins(), c.coinsAfter) << c.what;
        EXPECT_EQ(g.manager->Gems(), c.gemsAfter) << c.what;
        EXPECT_EQ(coinCalls, c.coinsAfter != c.coins ? 1 : 0) << c.what;
        EXPECT_EQ(gemCalls, c.gemsAfter != c.gems ? 1 : 0) << c.what;
        EXPECT_EQ(MissionBoxes(g), c.boxes) << c.what;
    }
}

// Every way into the wallet goes through its one door: an amount that is not a finite number
// from 0 up changes no balance and tells nobody, whoever passes it.
TEST(Wallet, EveryDoorRefusesWhatIsNotAnAmount) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Door {
        const char* name;
        std::function<void(Game&, double)> pass;
    };
    const Door doors[] = {
        {"PlayerModel.AddCoins", [](Game& g, double v) { g.model().playerModel.AddCoins(v); }},
        {"PlayerModel.SubCoins", [](Game& g, double v) { g.model().playerModel.SubCoins(v); }},
        {"PlayerModel.AddGems", [](Game& g, double v) { g.model().playerModel.AddGems(v); }},
        {"PlayerModel.SubGems", [](Game& g, double v) { g.model().playerModel.SubGems(v); }},
        {"GameManager.AddCoins", [](Game& g, double v) { g.manager->AddCoins(v); }},
        {"GameManager.SubCoins", [](Game& g, double v) { g.manager->SubCoins(v); }},
        {"GameManager.AddGems", [](Game& g, double v) { g.manager->AddGems(v); }},
        {"GameManager.SubGames", [](Game& g, double v) { g.manager->SubGames(v); }},
        {"a coin reward", [](Game& g, double v) { g.manager->CurrencyProcess(CurrencyObject(Coins, Sell, v)); }},
        {"a gem price", [](Game& g, double v) { g.manager->CurrencyProcess(CurrencyObject(Gems, Buy, v)); }},
    };
    for (const Door& door : doors)
        for (double bad : {nan, inf, -inf, -1.0}) {
            Game g;
            int told = 0;
            g.model().playerModel.coinsChanged = [&](CurrencyValueType, double) { ++told; };
            g.model().playerModel.gemsChanged = [&](CurrencyValueType, double) { ++told; };
            door.pass(g, bad);
            EXPECT_EQ(g.manager->Coins(), 100) << door.name << " " << bad;
            EXPECT_EQ(g.manager->Gems(), 50) << door.name << " " << bad;
            EXPECT_EQ(told, 0) << door.name << " " << bad;
        }
}

TEST(CurrencyManager, RewardBoxGoesToTheHighOpenKindOnItsPlanet) {
    Game g;
    g.Populate(0, 0, 4);
    ASSERT_TRUE(g.manager->CurrencyProcess({Animal, Sell, 1}));
    // The reward goes into missionCount and leaves the ordinary count at 0.
    EXPECT_EQ(g.box(0, 4).missionCount, 1);
    EXPECT_EQ(g.box(0, 4).count, 0);

    Game nothingOpen;
    nothingOpen.kind(0, 0).isOpen = false;
    EXPECT_FALSE(nothingOpen.manager->CurrencyProcess({Animal, Sell, 1}));
    EXPECT_EQ(MissionBoxes(nothingOpen), 0);
}

TEST(CurrencyManager, OnlyTheWalletOperationsReportToAnalytics) {
    auto sink = std::make_shared<fixture::RecordingSink>();
    game::Analytics::SetSink(sink);
    Game g;
    g.manager->CurrencyProcess({Coins, Sell, 10});
    g.manager->CurrencyProcess({Gems, Buy, 1});
    EXPECT_TRUE(sink->properties.empty());
    g.manager->AddCoins(10);
    g.manager->SubGames(1);
    ASSERT_EQ(sink->properties.size(), 2u);
    EXPECT_EQ(sink->properties[0].first, game::Analytics::UserProperty::money);
    // The report carries the whole balance as text, not the amount: 100 + 10 from the unreported
    // Sell + 10 = 120, and likewise 50 - 1 - 1 = 48.
    EXPECT_EQ(sink->properties[0].second, "120");
    EXPECT_EQ(sink->properties[1].first, game::Analytics::UserProperty::gems);
    EXPECT_EQ(sink->properties[1].second, "48");
    game::Analytics::SetSink(nullptr);
}

TEST(CurrencyObject, MultValueScalesTheStoredPriceItself) {
    Game g;
    CurrencyObject& price = g.planet(0).upgradeModels[0].GetCurrency();
    ASSERT_EQ(price.value, 100);
    // MultValue changes the object in place and returns it, so a second call with 0.5 would give
    // 25, not 50 again.
    EXPECT_EQ(&price.MultValue(0.5), &price);
    EXPECT_EQ(g.planet(0).upgradeModels[0].GetCurrency().value, 50);

    game::CurrencyObjectData data;
    data.currencyValueType = Gems;
    data.currencyActionType = Buy;
    CurrencyObject fromData(data);
    // The object keeps the address of its data, so the data has to outlive it.
    EXPECT_EQ(fromData.currencyObjectData, &data);
    EXPECT_EQ(fromData.valueType, Gems);
    EXPECT_EQ(fromData.actionType, Buy);
    EXPECT_EQ(fromData.value, 0);
}
