#include <gtest/gtest.h>

#include <memory>

#include "game/currency/RecordingSink.h"
#include "game/exchange/ExchangeOffers.h"
#include "game/manager/GameFixture.h"
#include "game/services/Analytics.h"
#include "game/services/Translation.h"
#include "support/Wallet.h"

using fixture::Game;
using game::ExchangeOffers;

TEST(ExchangeOffers, ValuesAreHoursOfTheWholeGamesIncome) {
    Game g;
    g.Populate(0, 1, 1, 5);  // kind 1 earns 2 a second: 10 in all
    ASSERT_EQ(g.manager->GetCoinsPerSec(), 10);
    ExchangeOffers::UpdateValues(*g.manager);
    struct Row {
        double gems, coins;
    };
    // At 10 coins a second, 18000 coins are 1800 seconds or 30 minutes. Each further offer adds 45
    // minutes of income and 60 gems: 75 minutes give 45000, 120 give 72000.
    const Row rows[] = {{59, 18000}, {119, 45000}, {179, 72000}};
    ASSERT_EQ(g.model().exchangeModels.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g.model().exchangeModels[i].BuyValue(), rows[i].gems) << i;
        EXPECT_EQ(g.model().exchangeModels[i].SellValue(), rows[i].coins) << i;
    }
    EXPECT_EQ(ExchangeOffers::SellValue(3, 10), 99000);  // 165 minutes
}

TEST(ExchangeOffers, BuyingTakesGemsGivesCoinsAndReports) {
    auto sink = std::make_shared<fixture::RecordingSink>();
    game::Analytics::SetSink(sink);
    Game g;
    g.Populate(0, 1, 1, 5);
    ExchangeOffers::UpdateValues(*g.manager);
    auto& offer = g.model().exchangeModels[0];

    testwallet::SetGems(g.model().playerModel, 58);
    EXPECT_FALSE(ExchangeOffers::Buy(*g.manager, offer));
    EXPECT_EQ(g.manager->Gems(), 58);
    EXPECT_EQ(g.manager->Coins(), 100);
    EXPECT_TRUE(sink->events.empty());

    testwallet::SetGems(g.model().playerModel, 60);
    EXPECT_TRUE(ExchangeOffers::Buy(*g.manager, offer));
    EXPECT_EQ(g.manager->Gems(), 1);
    EXPECT_EQ(g.manager->Coins(), 18100);
    EXPECT_EQ(offer.SellValue(), 18000);  // kept until the window opens again
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0].first, "exchanger_buy");
    ASSERT_EQ(sink->events[0].second.size(), 1u);
    EXPECT_EQ(sink->events[0].second[0].name, "id");
    const std::string engName =
        g.scene.Singleton<game::Translation>().Get(game::TranslateKey::Handful_of_gold, "en");
    EXPECT_EQ(std::get<std::string>(sink->events[0].second[0].value), engName);
    game::Analytics::SetSink(nullptr);
}

TEST(ExchangeOffers, WithNoCatsTheGemsAreStillTaken) {
    Game g;
    testwallet::SetGems(g.model().playerModel, 200);
    ExchangeOffers::UpdateValues(*g.manager);
    auto& offer = g.model().exchangeModels[1];
    EXPECT_EQ(offer.SellValue(), 0);
    EXPECT_TRUE(ExchangeOffers::Buy(*g.manager, offer));
    EXPECT_EQ(g.manager->Gems(), 81);
    EXPECT_EQ(g.manager->Coins(), 100);
}
