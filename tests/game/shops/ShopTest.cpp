#include <gtest/gtest.h>

#include <cmath>

#include "game/events/ShopWindowShown.h"
#include "game/models/BoosterModel.h"
#include "game/progress/ProgressFixture.h"
#include "game/shops/ShopScene.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/utils/GameUtils.h"
#include "support/Wallet.h"

using game::AchieveType;
using game::ShopCellView;
using shoptest::ShopScene;

namespace {

// The tests compare this number before and after a purchase to see whether a box was dropped.
int BoxesOf(ShopScene& s, int kind) { return s.Box(kind).count; }

}  // namespace

TEST(CatShop, OffersEveryKindButTheThreeHighestFromTheTopKindDown) {
    struct Case {
        int open;
        std::vector<int> rows;
    };
    // Rows number the open kinds less three, but at least one: with 9 open, kinds 5 to 0 are
    // offered; with 5 open, 1 and 0; with 1 to 4 open, just kind 0.
    const Case cases[] = {{1, {0}}, {2, {0}}, {3, {0}}, {4, {0}}, {5, {1, 0}}, {6, {2, 1, 0}}, {9, {5, 4, 3, 2, 1, 0}}};
    for (const Case& c : cases) {
        ShopScene s;
        for (int k = 0; k < c.open; ++k) s.Kind(k).isOpen = true;
        s.StartShops();
        s.shop->OpenShop();
        EXPECT_EQ(s.RowKinds(), c.rows) << c.open << " kinds open";
        // The controller's list and the window's child nodes must agree; a row left behind would
        // show up only here.
        EXPECT_EQ(s.shopWindow->content->childCount(), static_cast<int>(c.rows.size()));
        EXPECT_TRUE(s.shopWindow->IsShown());
    }
}

TEST(CatShop, AllKindsOpenOffersTwentyTwoRowsWithTheVideoRowSecond) {
    ShopScene s;
    for (int k = 0; k < 25; ++k) s.Kind(k).isOpen = true;
    s.StartShops();
    s.shop->OpenShop();
    // 25 - 3 = 22 rows, kinds 21 down to 0, so the second row is kind 20.
    ASSERT_EQ(s.shop->cells.size(), 22u);
    EXPECT_EQ(s.RowKinds().front(), 21);
    // No video is ready: the video row keeps its gem button.
    EXPECT_FALSE(s.Row(20).freeBtn->node()->activeSelf());
    EXPECT_TRUE(s.Row(20).gemButton->node()->activeSelf());
}

TEST(CatShop, TheDiscountLowersCoinPricesOnlyWhileItRuns) {
    ShopScene s;
    for (int k = 0; k < 5; ++k) s.Kind(k).isOpen = true;
    s.StartShops();
    game::BoosterModel* discount = s.manager->GetBooster(game::BoosterID::DiscountShop);
    ASSERT_NE(discount, nullptr);
    const double factor = discount->boosterData->value;
    ASSERT_LT(factor, 1);
    s.shop->OpenShop();
    const double full = s.Kind(1).GetCoinsCurrency().value;
    const double gems = s.Kind(1).GetGemCurrency().value;
    // Coins between the discounted and the full price.
    testwallet::SetCoins(s.manager->gameModel().playerModel, full * (1 + factor) / 2);
    s.shop->updateButtons();
    EXPECT_FALSE(s.Row(1).coinButton->Enable());

    discount->SetIsActive(true);
    EXPECT_EQ(s.Row(1).coinButtonText->text, game::GameUtils::FormatPrice(full * factor, true));
    EXPECT_EQ(s.Row(1).gemButtonText->text, ShopCellView::PlainNumber(gems)) << "gem prices are never discounted";
    EXPECT_EQ(s.RowKinds(), (std::vector<int>{1, 0})) << "the discount rebuilds the rows, each kind once";
    ASSERT_TRUE(s.Row(1).coinButton->Enable());
    EXPECT_DOUBLE_EQ(s.Kind(1).GetCoinsCurrency().value, full) << "the stored price is not scaled by the discount";
    const double before = s.Coins();
    ShopScene::Press(s.Row(1).coinButton);
    EXPECT_DOUBLE_EQ(s.Coins(), before - full * factor);
    EXPECT_EQ(s.Kind(1).purchaseCountCoins, 1);
    EXPECT_GT(s.Kind(1).GetCoinsCurrency().value, full);

    discount->SetIsActive(false);
    EXPECT_EQ(s.Row(1).coinButtonText->text, game::GameUtils::FormatPrice(s.Kind(1).GetCoinsCurrency().value, true));
}

TEST(CatShop, DiscountFactorIgnoresValuesThatAreNoDiscount) {
    game::BoosterData data;
    game::BoosterModel booster(data);
    booster.isActive = true;
    // Only factors above 0 and up to 1 are taken as they are. Zero would make everything free, a
    // negative factor would pay the player, and 1.5 would raise prices, so these and NaN count as
    // 1.
    const std::pair<double, double> cases[] = {{0.75, 0.75}, {1, 1}, {0, 1}, {-0.5, 1}, {1.5, 1}, {NAN, 1}};
    for (auto [value, factor] : cases) {
        // The booster model was built on this data and sees the change without being rebuilt.
        data.value = value;
        EXPECT_DOUBLE_EQ(ShopCellView::DiscountFactor(&booster), factor) << value;
    }
    booster.isActive = false;
    data.value = 0.5;
    EXPECT_DOUBLE_EQ(ShopCellView::DiscountFactor(&booster), 1) << "only while it runs";
    // No booster at all means the full price.
    EXPECT_DOUBLE_EQ(ShopCellView::DiscountFactor(nullptr), 1);
}

TEST(CatShop, DiscountWhileHiddenThenReopeningShowsEachKindOnce) {
    ShopScene s;
    for (int k = 0; k < 7; ++k) s.Kind(k).isOpen = true;
    s.StartShops();
    s.shop->OpenShop();
    s.shop->CloseShop();
    EXPECT_EQ(s.shopWindow->content->childCount(), 0);
    game::BoosterModel* discount = s.manager->GetBooster(game::BoosterID::DiscountShop);
    // Both switches happen while the shop is closed. Had they built rows in the hidden window,
    // reopening would show kinds twice.
    discount->SetIsActive(true);
    discount->SetIsActive(false);
    s.shop->OpenShop();
    // Seven open kinds less three leave four rows.
    EXPECT_EQ(s.RowKinds(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(s.shopWindow->content->childCount(), 4);
}

TEST(CatShop, CoinPurchaseCountsShowsAndDropsABox) {
    fixture::AnalyticsRecorder analytics;
    ShopScene s;
    s.Kind(0).isOpen = true;
    s.StartShops();
    // The counter starts at zero and is added before the purchase it has to catch.
    const size_t bought = s.Count(AchieveType::BuyCat);
    s.shop->OpenShop();
    ShopCellView& row = s.Row(0);
    EXPECT_TRUE(row.alarmUi->IsActive()) << "never bought with coins";
    const double price = s.Kind(0).GetCoinsCurrency().value;
    const double coins = s.Coins();
    const int boxes = BoxesOf(s, 0);
    ShopScene::Press(row.coinButton);
    EXPECT_DOUBLE_EQ(s.Coins(), coins - price);
    EXPECT_EQ(row.purchaseText->text, "Purchased: 1");
    // The badge marks a kind never bought with coins, so the first coin purchase removes it.
    EXPECT_FALSE(row.alarmUi->IsActive());
    EXPECT_EQ(BoxesOf(s, 0), boxes + 1);
    EXPECT_EQ(s.Counted(bought), 1);
    // One press, one analytics event.
    ASSERT_EQ(analytics.Ids("shop_buy").size(), 1u);
}

TEST(CatShop, GemPurchaseLeavesThePurchaseLineAndBadgeAlone) {
    ShopScene s;
    s.Kind(0).isOpen = true;
    s.StartShops();
    const size_t bought = s.Count(AchieveType::BuyCat);
    s.shop->OpenShop();
    ShopCellView& row = s.Row(0);
    const double gems = s.manager->Gems();
    const double price = s.Kind(0).GetGemCurrency().value;
    ShopScene::Press(row.gemButton);
    EXPECT_DOUBLE_EQ(s.manager->Gems(), gems - price);
    EXPECT_EQ(s.Kind(0).purchaseCountGems, 1);
    EXPECT_EQ(s.Kind(0).purchaseCountCoins, 0);
    // The line counts coin purchases only, so it stays at zero although a cat was bought.
    EXPECT_EQ(row.purchaseText->text, "Purchased: 0");
    EXPECT_TRUE(row.alarmUi->IsActive());
    EXPECT_EQ(s.Counted(bought), 1);
}

TEST(CatShop, PurchaseIntoAFullRoomIsRefusedWithRoomIsFull) {
    for (bool coins : {true, false}) {
        ShopScene s;
        // Rooms hold 8, so kind 0 has no place left.
        s.Populate(0, 8);
        s.StartShops();
        s.shop->OpenShop();
        const double wallet = s.Coins(), gems = s.manager->Gems();
        const int boxes = BoxesOf(s, 0);
        ShopScene::Press(coins ? s.Row(0).coinButton : s.Row(0).gemButton);
        // Refused once, and the checks below make sure nothing was charged, counted or dropped in
        // either currency.
        EXPECT_EQ(s.rec.roomIsFull, 1);
        EXPECT_DOUBLE_EQ(s.Coins(), wallet);
        EXPECT_DOUBLE_EQ(s.manager->Gems(), gems);
        EXPECT_EQ(s.Kind(0).purchaseCountCoins + s.Kind(0).purchaseCountGems, 0);
        EXPECT_EQ(BoxesOf(s, 0), boxes);
    }
}

TEST(CatShop, UnaffordablePricesGreyTheirButtonsAndFollowTheBalance) {
    ShopScene s;
    for (int k = 0; k < 5; ++k) s.Kind(k).isOpen = true;
    s.StartShops();
    testwallet::SetCoins(s.manager->gameModel().playerModel, 0);
    testwallet::SetGems(s.manager->gameModel().playerModel, 0);
    s.shop->OpenShop();
    EXPECT_FALSE(s.Row(0).coinButton->Enable());
    EXPECT_FALSE(s.Row(0).gemButton->Enable());
    // A balance change reaches the shop filled last through the player's callback.
    s.manager->AddCoins(s.Kind(0).GetCoinsCurrency().value);
    EXPECT_TRUE(s.Row(0).coinButton->Enable());
    EXPECT_FALSE(s.Row(1).coinButton->Enable());
}

TEST(CatShop, OneOfferedKindHasNoVideoRow) {
    ShopScene s;
    s.Kind(0).isOpen = true;
    s.StartShops();
    s.shop->OpenShop();
    // A video becomes ready, but with a single row there is no second one to carry the free
    // button.
    s.shop->OnVideoLoadEnd(true);
    EXPECT_FALSE(s.Row(0).freeBtn->node()->activeSelf());
}

TEST(CatShop, AVideoRewardDropsABoxEvenIntoAFullRoom) {
    ShopScene s;
    s.Populate(0, 8);
    s.StartShops();
    const int boxes = BoxesOf(s, 0);
    const double coins = s.Coins();
    // The reward skips the purchase path, so neither the full room nor the wallet matters and no
    // purchase is counted.
    s.shop->GiveVideoReward(*s.Kind(0).animalData);
    EXPECT_EQ(BoxesOf(s, 0), boxes + 1);
    EXPECT_DOUBLE_EQ(s.Coins(), coins);
    EXPECT_EQ(s.Kind(0).purchaseCountCoins, 0);
}

TEST(CatShop, ShowingTheWindowIsObservable) {
    ShopScene s;
    s.Kind(0).isOpen = true;
    s.StartShops();
    int shown = 0;
    s.scene.events().Subscribe<game::ShopWindowShown>(&shown, [&shown](const game::ShopWindowShown&) { ++shown; });
    s.shop->OpenShop();
    EXPECT_EQ(shown, 1);
    // The address of shown serves as the subscriber's key. The handler refers to that local, so it
    // is removed before the local goes away.
    s.scene.events().UnsubscribeAll(&shown);
}
