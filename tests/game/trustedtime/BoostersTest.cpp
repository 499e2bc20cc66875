#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/events/NeedCoins.h"
#include "game/models/ExchangeModel.h"
#include "game/ui/boosters/BoosterCell.h"
#include "game/ui/boosters/ExchangeCell.h"
#include "game/trustedtime/TimeServer.h"
#include "game/trustedtime/TimedGame.h"
#include "support/TimeLabel.h"
#include "support/Wallet.h"

using fixture::LoopbackCertificate;
using fixture::TimedGame;
using fixture::TimeServer;
using game::BoosterID;
using game::BoosterTimeController;
using Mode = TimeServer::Mode;

namespace {

using testsupport::LabelSeconds;

constexpr const char* kNow = "Sat, 01 Jan 2022 12:00:00 GMT";

class BoostersTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fixture::MakeTempDir();
        cert.emplace(dir);
        // A fatal failure in SetUp skips the test body, so no test runs without a certificate;
        // TearDown still runs and copes with the members not yet created.
        ASSERT_TRUE(cert->ok);
        server.emplace(*cert);
        // The answer is set before the game exists, so its first request already finds one.
        server->Answer(Mode::Date, kNow);
        g = std::make_unique<TimedGame>(server->url(), cert->pem);
        g->game.model().SetLastLoginTime(kNow);
        ASSERT_TRUE(g->Settle());
    }
    void TearDown() override {
        // The game goes before the server it talks to, and the directory goes last.
        g.reset();
        server.reset();
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    game::BoosterCell& cell(BoosterID id) { return *g->shop->CellOf(g->booster(id)); }

    std::string dir;
    // Optional because the certificate needs the directory, and the server the certificate, and
    // these exist only once SetUp runs.
    std::optional<LoopbackCertificate> cert;
    std::optional<TimeServer> server;
    std::unique_ptr<TimedGame> g;
};

TEST_F(BoostersTest, BuyingStartsTheBoosterAtTheServersTimeAndCountsItDown) {
    const double gems = g->game.manager->Gems();
    g->shop->OpenWindow();
    ASSERT_TRUE(cell(BoosterID::DoubleCoin).buyButton->node()->activeSelf());
    const double pressedAt = g->game.scene.time().time();
    cell(BoosterID::DoubleCoin).buyButton->Press();
    ASSERT_TRUE(g->Settle());

    game::BoosterModel& booster = g->booster(BoosterID::DoubleCoin);
    EXPECT_TRUE(booster.inWork);
    EXPECT_TRUE(booster.isActive);
    EXPECT_EQ(booster.beginTime, kNow);
    EXPECT_DOUBLE_EQ(g->game.manager->Gems(), gems - 20);
    EXPECT_FALSE(cell(BoosterID::DoubleCoin).buyButton->node()->activeSelf());
    EXPECT_TRUE(g->label(BoosterID::DoubleCoin).Active());
    // The answer came while Settle ran frames: the label shows two hours less the game time
    // since the press, to the second.
    g->RunSeconds(1.05f);
    const double sincePress = g->game.scene.time().time() - pressedAt;
    const int left = LabelSeconds(g->label(BoosterID::DoubleCoin).Text());
    EXPECT_LE(left, 7199);
    EXPECT_GE(left, 7200 - static_cast<int>(sincePress) - 1);

    // Pressing again while it runs buys nothing more.
    cell(BoosterID::DoubleCoin).buyButton->Press();
    g->shop->BuyBooster(booster);
    ASSERT_TRUE(g->Settle());
    EXPECT_DOUBLE_EQ(g->game.manager->Gems(), gems - 20);

    // Ends on time at 60 frames a second (a count of one-second ticks ran 1.7 % slow), and
    // the button is back at the next opening.
    const double ran = g->game.scene.time().time() - pressedAt;
    g->RunSeconds(static_cast<float>(7200 - ran - 3));
    EXPECT_TRUE(booster.inWork);
    g->RunSeconds(4);
    EXPECT_FALSE(booster.inWork);
    EXPECT_FALSE(g->label(BoosterID::DoubleCoin).Active());
    g->shop->OpenWindow();
    EXPECT_TRUE(cell(BoosterID::DoubleCoin).buyButton->node()->activeSelf());
}

TEST_F(BoostersTest, NoGemsTakenWhenTimeFailsOrGemsRunShort) {
    const double gems = g->game.manager->Gems();
    server->Answer(Mode::Status500, kNow);
    g->shop->BuyBooster(g->booster(BoosterID::BoxTime));
    ASSERT_TRUE(g->Settle());
    EXPECT_FALSE(g->booster(BoosterID::BoxTime).inWork);
    EXPECT_DOUBLE_EQ(g->game.manager->Gems(), gems);
    // A feature's own request does not show the manager's window.
    EXPECT_EQ(g->noInternet->shows, 0);

    server->Answer(Mode::Date, kNow);
    testwallet::SetGems(g->game.model().playerModel, 5);
    g->boostersWindow->Hide();
    g->shop->BuyBooster(g->booster(BoosterID::BoxTime));
    ASSERT_TRUE(g->Settle());
    EXPECT_FALSE(g->booster(BoosterID::BoxTime).inWork);
    EXPECT_DOUBLE_EQ(g->game.manager->Gems(), 5);
    EXPECT_TRUE(g->boostersWindow->IsShown());
}

// A failed check suspends the boosters; one bought after it counts from its own answer's date
// and ends, instead of waiting for the next good check with its effect on.
TEST_F(BoostersTest, BoughtAfterAFailedCheckCountsFromItsOwnAnswerAndEnds) {
    server->Answer(Mode::Status500);
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    ASSERT_EQ(g->time->failedChecks(), 1);

    server->Answer(Mode::Date, kNow);
    game::BoosterModel& booster = g->booster(BoosterID::DoubleCoin);
    const double boughtAt = g->game.scene.time().time();
    g->shop->BuyBooster(booster);
    ASSERT_TRUE(g->Settle());
    ASSERT_TRUE(booster.isActive);
    g->RunSeconds(60);
    const double since = g->game.scene.time().time() - boughtAt;
    EXPECT_LE(LabelSeconds(g->label(BoosterID::DoubleCoin).Text()), 7200 - 59);
    EXPECT_GE(LabelSeconds(g->label(BoosterID::DoubleCoin).Text()), 7200 - static_cast<int>(since) - 1);
    g->RunSeconds(7200);
    EXPECT_FALSE(booster.inWork);
    EXPECT_FALSE(booster.isActive);
}

TEST_F(BoostersTest, ExchangeOffersAreSetAtEachOpeningAndBoughtFromTheirRows) {
    g->game.Populate(0, 0, 0, 3);
    const double perSec = g->game.manager->GetCoinsPerSec();
    ASSERT_GT(perSec, 0);
    testwallet::SetGems(g->game.model().playerModel, 130);
    g->shop->OpenWindow();
    ASSERT_EQ(g->shop->_exchangeCells.size(), 3u);
    game::ExchangeCell& second = *g->shop->_exchangeCells[1];
    EXPECT_EQ(second.priceLabel->text, "119");
    const double coins = g->game.manager->Coins();
    second.buyButton->Press();
    EXPECT_DOUBLE_EQ(g->game.manager->Gems(), 11);
    EXPECT_DOUBLE_EQ(g->game.manager->Coins(), coins + perSec * 1800 * 2.5);
    // Not enough left for another: nothing changes and the window stays open.
    g->boostersWindow->Hide();
    g->shop->BuyExchange(second);
    EXPECT_DOUBLE_EQ(g->game.manager->Gems(), 11);
    EXPECT_TRUE(g->boostersWindow->IsShown());
}

TEST_F(BoostersTest, NeedCoinsOpensTheWindowAtTheOffers) {
    g->RunSeconds(0.1f);
    g->game.scene.events().Raise(game::NeedCoins{});
    ASSERT_TRUE(g->boostersWindow->IsShown());
    engine::Node* list = g->boostersWindow->scrollList->node();
    // The offers' title sits at the top of the list's view, as far as the list scrolls.
    const float viewTop = list->CanvasRect().yMax();
    const float titleTop = g->shop->coinsTitle->CanvasRect().yMax();
    EXPECT_LE(titleTop, viewTop + 0.5f);
    // A list that had not moved would still be at 1, its top; the check above alone could pass
    // without any scrolling.
    EXPECT_LT(g->boostersWindow->scrollList->verticalNormalizedPosition(), 1.f);
}

// Start and end notifications run their callbacks in order and log which booster it was.
TEST(BoosterModelTest, NotificationsRunInOrderAndAreLogged) {
    game::BoosterData data;
    data.name = "DoubleCoin";
    data.price = 20;
    game::BoosterModel model(data);
    std::vector<std::string> lines, calls;
    int sub = engine::Log::Subscribe([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    model.SetInWork(false);  // nobody listens: nothing logged
    model.onStart.Connect([&] { calls.push_back("a"); });
    model.onStart.Connect([&] { calls.push_back("b"); });
    model.onEnd.Connect([&] { calls.push_back("end"); });
    // Starts the booster: both flags go up and the start callbacks run, "a" before "b".
    model.Update(kNow);
    EXPECT_TRUE(model.inWork && model.isActive);
    // Going inactive runs the end callbacks but leaves inWork set, so SetInWork(false) below runs
    // them again. That is why "end" appears twice.
    model.SetIsActive(false);
    EXPECT_TRUE(model.inWork);
    model.SetInWork(false);
    // The subscription refers to the local vector, so it has to end before the test returns.
    engine::Log::Unsubscribe(sub);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "end", "end"}));
    std::vector<std::string> mine;
    for (auto& l : lines)
        if (l.rfind("ON ", 0) == 0) mine.push_back(l);
    // One line for each notification, not for each callback: two start callbacks still give a
    // single ON START.
    EXPECT_EQ(mine, (std::vector<std::string>{"ON START DoubleCoin", "ON END DoubleCoin", "ON END DoubleCoin"}));
    EXPECT_DOUBLE_EQ(model.GetCurrency().value, 20);
}

TEST(BoosterTimeTest, TimeSpanText) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // Days appear only from a full day on: 86399 is the last value without them, and 90061 = 86400
    // + 3600 + 60 + 1 gives "1.01:01:01".
    const Case cases[] = {{7199, "01:59:59"}, {0, "00:00:00"}, {59, "00:00:59"}, {86399, "23:59:59"}, {90061, "1.01:01:01"}};
    for (const Case& c : cases) EXPECT_EQ(BoosterTimeController::FormatTimeSpan(std::chrono::seconds{c.seconds}), c.text);
}

}  // namespace
