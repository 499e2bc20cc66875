#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/trustedtime/TimedGame.h"

using fixture::TimedGame;
using game::AchieveType;

namespace {

// A bank with no time source: the tests hand it absences directly, as the manager would.
struct Bank {
    // Level 1 is an open bank and level 0 a closed one. Settling here keeps the launch check from
    // arriving in the middle of a test.
    explicit Bank(float capacityHours, int level = 1, int maxLevel = 3) : g("", "", capacityHours, level, maxLevel) {
        g.game.Populate(0, 0, 0, 2);
        g.Settle();
        perSec = g.game.manager->GetCoinsPerSec();
    }
    TimedGame g;
    double perSec = 0;
};

TEST(PiggyBankTest, AbsenceIsOfferedFromAMinuteOnUpToTheCapacity) {
    struct Case {
        const char* name;
        float capacityHours;
        int level;
        float absence;
        double offeredSeconds;  // 0: nothing offered, the window stays closed
    };
    // The offer is the absence cut to the capacity: 5 h is 18000 s, but a 2 h bank stops at 2 *
    // 3600 = 7200 s.
    const Case cases[] = {
        {"59 s", 2, 1, 59, 0},
        {"60 s", 2, 1, 60, 60},
        {"one hour", 2, 1, 3600, 3600},
        {"5 h into a 2 h bank", 2, 1, 5 * 3600, 7200},
        {"upgrade at level 0", 2, 0, 5 * 3600, 0},
        {"clock went back", 2, 1, -3600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bank bank(c.capacityHours, c.level);
        // With no income every expected product would be zero, and the amounts below would match
        // whatever the bank did.
        ASSERT_GT(bank.perSec, 0);
        bank.g.piggy->AddCoins(c.absence);
        EXPECT_DOUBLE_EQ(bank.g.piggy->_rewardCoins, bank.perSec * c.offeredSeconds);
        // The window opens about five seconds after the offer: 294 frames are still too early, and
        // 12 more bring it to 5.1 s.
        bank.g.RunSeconds(4.9f);
        EXPECT_FALSE(bank.g.window->IsShown());
        bank.g.RunSeconds(0.2f);
        EXPECT_EQ(bank.g.window->IsShown(), c.offeredSeconds > 0);
    }
}

TEST(PiggyBankTest, DoublingAppliesAtTheNextAnswerAndCollectingPaysOnce) {
    Bank bank(2);
    auto& piggy = *bank.g.piggy;
    piggy.AddCoins(3600);
    bank.g.RunSeconds(5.1f);
    ASSERT_TRUE(bank.g.window->IsShown());
    EXPECT_EQ(bank.g.window->aboutLabel->text, "Piggy bank full of coins!");

    piggy.OnVideoReward();
    // The answer after the video doubles what is offered; it does not refill from its absence.
    piggy.AddCoins(7200);
    EXPECT_DOUBLE_EQ(piggy._rewardCoins, bank.perSec * 3600 * 2);
    EXPECT_EQ(bank.g.window->aboutLabel->text, "Coins are doubled!");
    // The answer uses the mark up, so a further answer would not double again.
    EXPECT_FALSE(piggy._isVideoReward);

    // No frame runs between this reading and the check, so the difference comes from the two
    // Collect calls alone.
    const double coins = bank.g.game.manager->Coins();
    piggy.Collect();
    piggy.Collect();
    EXPECT_DOUBLE_EQ(bank.g.game.manager->Coins(), coins + bank.perSec * 3600 * 2);
    EXPECT_FALSE(bank.g.window->IsShown());
    EXPECT_EQ(bank.g.achievement(AchieveType::GetPiggyBank), 1);
    EXPECT_EQ(bank.g.achievement(AchieveType::FullPiggyBank), 0);
}

// Collecting before the answer that follows the video still pays what the video doubled.
TEST(PiggyBankTest, CollectingBeforeTheAnswerAfterTheVideoPaysDouble) {
    Bank bank(2);
    auto& piggy = *bank.g.piggy;
    piggy.AddCoins(3600);
    bank.g.RunSeconds(5.1f);
    piggy.OnVideoReward();
    const double coins = bank.g.game.manager->Coins();
    piggy.Collect();
    EXPECT_DOUBLE_EQ(bank.g.game.manager->Coins(), coins + bank.perSec * 3600 * 2);
    // The late answer neither doubles nor pays again.
    piggy.AddCoins(10);
    EXPECT_DOUBLE_EQ(piggy._rewardCoins, 0);
    EXPECT_FALSE(bank.g.window->IsShown());
}

TEST(PiggyBankTest, FullBankCountsOnlyAtTheLastLevel) {
    // The bank is at level 1 in both rounds; with three prices it can still be upgraded, with none
    // it is at its last level.
    for (int maxLevel : {3, 0}) {
        SCOPED_TRACE(maxLevel);
        Bank bank(2, 1, maxLevel);
        bank.g.piggy->AddCoins(7200);
        EXPECT_EQ(bank.g.achievement(AchieveType::FullPiggyBank), maxLevel == 0 ? 1 : 0);
        // One second short of the 7200 s capacity is not full, so the count stays where the first
        // call left it.
        bank.g.piggy->AddCoins(7199);
        EXPECT_EQ(bank.g.achievement(AchieveType::FullPiggyBank), maxLevel == 0 ? 1 : 0);
    }
}

TEST(PiggyBankTest, ReminderAtTheCapacitysWholeHoursOnLeaving) {
    struct Case {
        const char* name;
        float capacityHours;
        int level;
        bool notifications;
        int seconds;  // 0: none scheduled
    };
    const Case cases[] = {
        {"2.5 h bank", 2.5f, 1, true, 7200},
        {"notifications off", 2.5f, 1, false, 0},
        {"closed bank", 2.5f, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bank bank(c.capacityHours, c.level);
        bank.g.game.manager->SetNotification(c.notifications);
        bank.g.game.scene.SendApplicationPause(true);
        auto scheduled = bank.g.notifications->Scheduled();
        ASSERT_EQ(scheduled.size(), c.seconds ? 1u : 0u);
        if (c.seconds) {
            EXPECT_EQ(scheduled[0].id, game::NotificationsController::PIGGY_BANK_ID);
            const double left = std::chrono::duration<double>(scheduled[0].fireAt - std::chrono::system_clock::now()).count();
            EXPECT_NEAR(left, c.seconds, 2);
        }
        bank.g.game.scene.SendApplicationPause(false);
        EXPECT_TRUE(bank.g.notifications->Scheduled().empty());
    }
}

TEST(PiggyBankTest, TheVideoRequestMarksTheDoubling) {
    Bank bank(2);
    bank.g.piggy->AddCoins(3600);
    game::PiggyBankController::PiggyBankRewardVideoRequest request(bank.g.piggy);
    EXPECT_EQ(request.GetId(), "piggy_bank");
    engine::Button& twice = *bank.g.window->doubleBtn;
    bank.g.piggy->OnVideoLoadEnd(false);
    EXPECT_FALSE(twice.interactable());
    EXPECT_EQ(bank.g.window->doubleBtnLabel->text, "No");
    bank.g.piggy->OnVideoLoadStart();
    EXPECT_EQ(bank.g.window->doubleBtnLabel->text, "Loading…");
    bank.g.piggy->OnVideoLoadEnd(true);
    EXPECT_TRUE(twice.interactable());
    EXPECT_EQ(bank.g.window->doubleBtnLabel->text, "X2");

    request.OnReward();
    EXPECT_TRUE(bank.g.piggy->_isVideoReward);
    EXPECT_FALSE(twice.node()->activeSelf());
}

}  // namespace
