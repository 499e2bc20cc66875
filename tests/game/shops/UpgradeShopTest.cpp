#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/progress/ProgressFixture.h"
#include "game/shops/ShopScene.h"
#include "game/ui/controls/AlarmUI.h"
#include "support/Wallet.h"

using game::AchieveType;
using game::UpgradeCellView;
using game::UpgradeModel;
using game::UpgradeType;
using shoptest::ShopScene;

namespace {

// The fixture's planets carry every upgrade type, each priced 100 and 200 coins, then 5 gems;
// only BoxTime is available.
UpgradeModel& Upgrade(ShopScene& s, UpgradeType type) {
    // The result refers into the planet's own list, so a test that writes level or isAvailable
    // changes the model the shop reads, not a copy.
    for (UpgradeModel& m : s.Planet().upgradeModels)
        if (m.upgradeData->type == type) return m;
    // GoogleTest reports the exception as a failure of the running test, so callers can use the
    // reference without a check.
    throw std::out_of_range("no upgrade");
}

// Keeps the order of the shop's cells, so comparing the result checks order as well as membership.
std::vector<UpgradeType> RowTypes(ShopScene& s) {
    std::vector<UpgradeType> types;
    for (UpgradeCellView* cell : s.upgrades->cells) types.push_back(cell->upgradeModel->upgradeData->type);
    return types;
}

UpgradeCellView& Row(ShopScene& s, UpgradeType type) {
    for (UpgradeCellView* cell : s.upgrades->cells)
        if (cell->upgradeModel->upgradeData->type == type) return *cell;
    throw std::out_of_range("no upgrade row");
}

}  // namespace

TEST(UpgradeShop, ListsOnlyAvailableUpgradesInPlanetOrderOncePerOpening) {
    ShopScene s;
    s.StartShops();
    Upgrade(s, UpgradeType::MixingScale).isAvailable = true;
    s.upgrades->OpenShop();
    EXPECT_EQ(RowTypes(s), (std::vector<UpgradeType>{UpgradeType::BoxTime, UpgradeType::MixingScale}));
    s.upgrades->OpenShop();
    // No frame is run between the two openings, so the first opening's rows may not linger until a
    // later cleanup: the content holds 2 children, not 4.
    EXPECT_EQ(s.upgradeWindow->content->childCount(), 2);
    EXPECT_TRUE(s.upgradeWindow->IsShown());
}

TEST(UpgradeShop, ALevelZeroUpgradeShowsNotBoughtAndTheBadgeUntilBought) {
    ShopScene s;
    s.StartShops();
    s.upgrades->OpenShop();
    // This one reference is read before and after the purchase, so buying has to refresh the row
    // in place rather than rebuild the list.
    UpgradeCellView& row = Row(s, UpgradeType::BoxTime);
    EXPECT_EQ(row.valueText->text, "Not bought");
    EXPECT_TRUE(row.alarmUi->IsActive());
    EXPECT_EQ(row.priceLabel->text, "100");
    ShopScene::Press(row.buyButton);
    UpgradeModel& m = Upgrade(s, UpgradeType::BoxTime);
    EXPECT_EQ(m.level, 1);
    EXPECT_FALSE(row.alarmUi->IsActive());
    // A bought upgrade that can still grow shows its current and next values, here levels 1 and 2,
    // and the price moves on from 100 to 200.
    EXPECT_EQ(row.valueText->text, m.GetStringValue(1) + " => " + m.GetStringValue(2));
    EXPECT_EQ(row.priceLabel->text, "200");
}

TEST(UpgradeShop, TheLastLevelShowsMaxAndCannotBePressedWhateverTheBalance) {
    fixture::AnalyticsRecorder analytics;
    ShopScene s;
    s.StartShops();
    UpgradeModel& m = Upgrade(s, UpgradeType::BoxTime);
    m.level = 2;
    m.UpdateCurrencyObject();
    testwallet::SetGems(s.manager->gameModel().playerModel, 1000);
    s.upgrades->OpenShop();
    UpgradeCellView& row = Row(s, UpgradeType::BoxTime);
    EXPECT_EQ(row.buyButton->node()->GetComponent<engine::Image>()->sprite, row.gemBtnSprite);
    EXPECT_TRUE(row.buyButton->Enable());
    ShopScene::Press(row.buyButton);
    ASSERT_TRUE(m.IsMaxLevel());
    EXPECT_EQ(row.priceLabel->text, "MAX");
    EXPECT_EQ(row.valueText->text, m.GetStringValue());
    EXPECT_FALSE(row.buyButton->Enable());
    s.manager->AddGems(1000);
    EXPECT_FALSE(row.buyButton->Enable()) << "a balance change does not enable a maxed upgrade";
    const double gems = s.manager->Gems();
    s.upgrades->Buy(row);
    EXPECT_EQ(m.level, 3);
    EXPECT_DOUBLE_EQ(s.manager->Gems(), gems);
    EXPECT_EQ(analytics.Ids("upgrade_buy").size(), 1u);
}

TEST(UpgradeShop, BuyingWithJustEnoughCoinsGreysWhatTheRestCannotPay) {
    ShopScene s;
    s.StartShops();
    Upgrade(s, UpgradeType::MagnetTime).isAvailable = true;
    testwallet::SetCoins(s.manager->gameModel().playerModel, 100);
    s.upgrades->OpenShop();
    EXPECT_TRUE(Row(s, UpgradeType::BoxTime).buyButton->Enable());
    EXPECT_TRUE(Row(s, UpgradeType::MagnetTime).buyButton->Enable());
    ShopScene::Press(Row(s, UpgradeType::BoxTime).buyButton);
    EXPECT_DOUBLE_EQ(s.Coins(), 0);
    EXPECT_FALSE(Row(s, UpgradeType::BoxTime).buyButton->Enable());
    EXPECT_FALSE(Row(s, UpgradeType::MagnetTime).buyButton->Enable());
    // An unpaid press changes nothing.
    s.upgrades->Buy(Row(s, UpgradeType::MagnetTime));
    EXPECT_EQ(Upgrade(s, UpgradeType::MagnetTime).level, 0);
}

TEST(UpgradeShop, PurchasesCountAndAMaxedUpgradeCountsForItsPlanet) {
    ShopScene s;
    s.StartShops();
    const size_t bought = s.Count(AchieveType::BuyUpgrade);
    const size_t maxedHere = s.Count(AchieveType::MaxUpgradeFirstPlanet);
    const size_t maxedThere = s.Count(AchieveType::MaxUpgradeSecondPlanet);
    testwallet::SetCoins(s.manager->gameModel().playerModel, 1000);
    testwallet::SetGems(s.manager->gameModel().playerModel, 1000);
    s.upgrades->OpenShop();
    for (int i = 0; i < 3; ++i) ShopScene::Press(Row(s, UpgradeType::BoxTime).buyButton);
    EXPECT_EQ(s.Counted(bought), 3);
    EXPECT_EQ(s.Counted(maxedHere), 1);
    EXPECT_EQ(s.Counted(maxedThere), 0);
}

TEST(UpgradeShop, TheShopFilledLastHearsTheBalance) {
    ShopScene s;
    s.Kind(0).isOpen = true;
    s.StartShops();
    testwallet::SetCoins(s.manager->gameModel().playerModel, 0);
    s.upgrades->OpenShop();
    s.shop->OpenShop();
    s.manager->AddCoins(100);
    EXPECT_FALSE(Row(s, UpgradeType::BoxTime).buyButton->Enable()) << "the cat shop took the balance callback";
    s.upgrades->OpenShop();
    s.manager->AddCoins(0);
    EXPECT_TRUE(Row(s, UpgradeType::BoxTime).buyButton->Enable());
}
