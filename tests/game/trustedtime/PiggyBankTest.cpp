#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/trustedtime/TimedGame.h"

using fixture::TimedGame;
using game::AchieveType;

namespace {

// A bank with no time source: the tests hand it absences directly, as the manager would.
struct Bank {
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
        ASSERT_GT(bank.perSec, 0);
        bank.g.piggy->AddCoins(c.absence);
        EXPECT_DOUBLE_EQ(bank.g.piggy->_rewardCoins, bank.perSec * c.offeredSeconds);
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
    EXPECT_FALSE(piggy._isVideoReward);

    const double coins = bank.g.game.manager->Coins();
    piggy.Collect();
    piggy.Collect();
    EXPECT_DOUBLE_EQ(bank.g.game.manager->Coins(), coins + bank.perSec * 3600 * 2);
    EXPECT_FALSE(bank.g.window->IsShown());
    EXPECT_EQ(bank.g.achievement(AchieveType::GetPiggyBank), 1);
    EXPECT_EQ(bank.g.achievement(AchieveType::FullPiggyBank), 0);
}

TEST(PiggyBankTest, FullBankCountsOnlyAtTheLastLevel) {
    for (int maxLevel : {3, 0}) {
        SCOPED_TRACE(maxLevel);
        Bank bank(2, 1, maxLevel);
        bank.g.piggy->AddCoins(7200);
        EXPECT_EQ(bank.g.achievement(AchieveType::FullPiggyBank), maxLevel == 0 ? 1 : 0);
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
        std::vector<int> scheduled;  // -1: a cancel
    };
    const Case cases[] = {
        {"2.5 h bank", 2.5f, 1, true, {-1, 7200, -1}},
        {"notifications off", 2.5f, 1, false, {-1, -1}},
        {"closed bank", 2.5f, 0, true, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bank bank(c.capacityHours, c.level);
        bank.g.game.manager->SetNotification(c.notifications);
        bank.g.game.scene.SendApplicationFocus(false);
        bank.g.game.scene.SendApplicationFocus(true);
        // The first cancel is the one made at start.
        EXPECT_EQ(bank.g.reminders, c.scheduled);
    }
}

}  // namespace
