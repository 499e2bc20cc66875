#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/notify/RecordingNotificationService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionGame.h"
#include "game/trustedtime/TimeServer.h"
#include "game/services/NotificationsController.h"
#include "game/services/Translation.h"
#include "game/ui/missions/MissionCell.h"
#include "game/ui/missions/MissionHolder.h"
#include "game/ui/missions/MissionReward.h"
#include "game/ui/missions/MissionRewardPanel.h"
#include "support/TimeLabel.h"

using fixture::LoopbackCertificate;
using fixture::MissionGame;
using fixture::TimeServer;
using game::CurrencyValueType;
using Mode = TimeServer::Mode;

namespace {

using testsupport::LabelSeconds;

constexpr const char* kStart = "Sun, 06 Nov 2022 08:49:37 GMT";
constexpr const char* kOneHourOn = "Sun, 06 Nov 2022 09:49:37 GMT";
constexpr const char* kPastEnd = "Sun, 06 Nov 2022 10:49:38 GMT";

class MissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fixture::MakeTempDir();
        cert.emplace(dir);
        ASSERT_TRUE(cert->ok) << "openssl could not make a certificate";
        server.emplace(*cert);
        ASSERT_TRUE(server->valid());
        server->Answer(Mode::Date, kStart);
        g = std::make_unique<MissionGame>(server->url(), cert->pem);
        g->game.model().SetLastLoginTime(kStart);
    }
    void TearDown() override {
        g.reset();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Launch, open the list and start the 2-hour mission at kStart.
    void StartFirst() {
        ASSERT_TRUE(g->Settle());
        startedAt = g->game.scene.time().time();
        g->controller->Open();
        g->PressStart(0);
        ASSERT_TRUE(g->Settle());
        ASSERT_TRUE(g->mission(0).InWork());
    }
    double Reward(int mission, CurrencyValueType type) {
        for (const auto& r : g->mission(mission).currencyObjects)
            if (r.valueType == type) return r.value;
        return -1;
    }

    double startedAt = 0;
    std::string dir;
    std::optional<LoopbackCertificate> cert;
    std::optional<TimeServer> server;
    std::unique_ptr<MissionGame> g;
};

TEST_F(MissionsTest, ListShowsDurationAndRewardsFromTheIncomeWhenShown) {
    ASSERT_TRUE(g->Settle());
    const double perSec = g->game.manager->GetCoinsPerSec();
    ASSERT_GT(perSec, 0);
    g->controller->Open();
    EXPECT_TRUE(g->ui->IsShown());
    ASSERT_TRUE(g->ui->missionHolder->IsShown());
    EXPECT_FALSE(g->ui->currentMissionWindow->IsShown());

    auto* cell = g->Row(0)->GetComponent<game::MissionCell>();
    EXPECT_EQ(cell->timeLabel->text, "2 hours");
    EXPECT_EQ(g->Row(1)->GetComponent<game::MissionCell>()->timeLabel->text, "3 hours");
    EXPECT_EQ(cell->nameLabel->text, "Simple mission");
    EXPECT_DOUBLE_EQ(Reward(0, CurrencyValueType::Coins), perSec * 7200);
    EXPECT_DOUBLE_EQ(Reward(1, CurrencyValueType::Coins), perSec * 10800);
    EXPECT_DOUBLE_EQ(Reward(0, CurrencyValueType::Gems), 10);
    auto& slots = cell->missionRewardPanel->rewards;
    EXPECT_EQ(slots[1]->countLabel->text, "10");
    EXPECT_TRUE(slots[2]->node()->activeSelf());
    EXPECT_EQ(slots[2]->countLabel->text, "") << "a cat box shows no number";

    // Shown again later, the coin reward follows the income of that moment.
    g->game.Populate(0, 3, 3, 2);
    const double richer = g->game.manager->GetCoinsPerSec();
    ASSERT_GT(richer, perSec);
    g->controller->Open();
    EXPECT_DOUBLE_EQ(Reward(0, CurrencyValueType::Coins), richer * 7200);
    EXPECT_EQ(g->ui->missionHolder->content->children().size(), 2u) << "the old rows are gone";
}

TEST_F(MissionsTest, StartingCountsDownAndOnlyOneMissionRuns) {
    StartFirst();
    EXPECT_EQ(g->mission(0).beginTime, kStart);
    EXPECT_TRUE(g->ui->currentMissionWindow->IsShown());
    EXPECT_FALSE(g->ui->missionHolder->IsShown());
    EXPECT_FALSE(g->ui->currentMissionWindow->getButton->interactable());
    EXPECT_TRUE(g->buttonText->node()->activeSelf());
    // Counted by game time from the answer, which came while Settle ran frames.
    g->RunSeconds(1.05f);
    const int left = LabelSeconds(g->buttonText->text);
    EXPECT_LE(left, 7199);
    EXPECT_GE(left, 7200 - static_cast<int>(g->game.scene.time().time() - startedAt) - 1);
    EXPECT_EQ(g->WindowTime(), g->buttonText->text);
    EXPECT_FALSE(g->alarms[0]->node()->activeSelf());

    // A second start (a stale row pressed from code) is refused.
    g->controller->StartMission(g->mission(1));
    ASSERT_TRUE(g->Settle());
    EXPECT_FALSE(g->mission(1).InWork());
    // Getting before it is ready pays nothing.
    const double coins = g->game.manager->Coins();
    g->controller->Collect();
    EXPECT_EQ(g->game.manager->Coins(), coins);
    EXPECT_TRUE(g->mission(0).InWork());
}

TEST_F(MissionsTest, NoTimeNoStart) {
    // Set before the first frame, so the request at launch fails as well as the one from the
    // press.
    server->Answer(Mode::Status500, kStart);
    ASSERT_TRUE(g->Settle());
    g->controller->Open();
    // The failed request reaches the controller as done(false, empty), so the mission keeps an
    // empty begin time and the list stays open.
    g->PressStart(0);
    ASSERT_TRUE(g->Settle());
    EXPECT_FALSE(g->mission(0).InWork());
    EXPECT_TRUE(g->mission(0).beginTime.empty());
    EXPECT_TRUE(g->ui->missionHolder->IsShown());
}

// The countdown's clock only lags the true time, so a failed check lets it run on; the next
// answer re-anchors it.
TEST_F(MissionsTest, FailedCheckKeepsCountingAndTheNextAnswerReanchors) {
    StartFirst();
    server->Answer(Mode::NoDate);
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    const int before = LabelSeconds(g->buttonText->text);
    g->RunSeconds(30);
    EXPECT_NEAR(LabelSeconds(g->buttonText->text), before - 30, 1);

    server->Answer(Mode::Date, kOneHourOn);
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(g->buttonText->text, "01:00:00");
    g->RunSeconds(1.05f);
    EXPECT_EQ(g->buttonText->text, "00:59:59");
}

// Offline after a restart: the labels show what the game's clock (the last visit run on with
// the game's time) leaves, and a window opened again shows it at once.
TEST_F(MissionsTest, OfflineTheLabelsShowTheTimeLeftByTheGamesClock) {
    g->mission(0).Update(kStart);  // as loaded from a save
    g->game.manager->trustedClock().Anchor(*game::Extension::ParseDate(kOneHourOn), false);
    server->Answer(Mode::Status500);
    g->game.scene.Frame(1.f / 60);
    EXPECT_EQ(g->buttonText->text, "01:00:00");
    ASSERT_TRUE(g->Settle());
    g->RunSeconds(30);
    g->ui->Hide();
    g->controller->Open();
    EXPECT_FALSE(g->WindowTime().empty());
    EXPECT_EQ(g->WindowTime(), g->buttonText->text);
    EXPECT_NEAR(LabelSeconds(g->WindowTime()), 3600 - 30, 2);
}

TEST_F(MissionsTest, EndPassedBecomesReadyAndCollectingPaysEveryReward) {
    StartFirst();
    // A running mission shows itself: its rewards stay as they were when it started.
    g->controller->Open();
    // Kept now because collecting has to pay the amount fixed at the start, whatever the income is
    // by then.
    const double coinReward = Reward(0, CurrencyValueType::Coins);
    ASSERT_GT(coinReward, 0);

    // One second past the end is enough to make the mission ready, with no need to run two hours
    // of frames.
    server->Answer(Mode::Date, kPastEnd);
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    EXPECT_TRUE(g->mission(0).IsReady());
    EXPECT_EQ(g->WindowTime(), "Ready!");
    EXPECT_TRUE(g->ui->currentMissionWindow->getButton->interactable());
    EXPECT_FALSE(g->buttonText->node()->activeSelf());
    EXPECT_TRUE(g->alarms[0]->node()->activeSelf());
    EXPECT_TRUE(g->alarms[1]->node()->activeSelf());
    EXPECT_EQ(g->ui->currentMissionWindow->planetAnimation->currentClip()->name, "planet_idle");
    EXPECT_EQ(g->ui->currentMissionWindow->catAnimation->currentClip()->name, "cat_idle");

    const double coins = g->game.manager->Coins();
    const double gems = g->game.manager->Gems();
    // Only missionCount is summed, over all rooms of planet 0, so the test does not depend on
    // which room receives the box.
    int boxes = 0;
    for (auto& room : g->game.planet(0).roomModels)
        for (auto& box : room.boxModels) boxes += box.missionCount;
    // Collecting takes effect inside the press, so the sums below are compared without a frame of
    // income in between.
    g->PressGet();
    EXPECT_DOUBLE_EQ(g->game.manager->Coins(), coins + coinReward);
    EXPECT_DOUBLE_EQ(g->game.manager->Gems(), gems + 10);
    int boxesAfter = 0;
    for (auto& room : g->game.planet(0).roomModels)
        for (auto& box : room.boxModels) boxesAfter += box.missionCount;
    EXPECT_EQ(boxesAfter, boxes + 1) << "the cat reward is a mission box in its room's box model";
    EXPECT_FALSE(g->mission(0).InWork());
    EXPECT_FALSE(g->mission(0).IsReady());
    EXPECT_EQ(g->completed, 1);
    EXPECT_FALSE(g->alarms[0]->node()->activeSelf());
    EXPECT_FALSE(g->alarms[1]->node()->activeSelf());
    EXPECT_EQ(g->timer->currentMissionTime(), nullptr);
    EXPECT_TRUE(g->ui->missionHolder->IsShown());
    // Pressing again (a double tap) pays nothing more.
    g->controller->Collect();
    EXPECT_DOUBLE_EQ(g->game.manager->Gems(), gems + 10);
}

TEST_F(MissionsTest, LeavingSchedulesTheReminderForTheTimeLeftAndComingBackCancelsIt) {
    engine::RecordingNotificationService reminders;
    game::NotificationsController::Bind(&reminders, "");
    StartFirst();
    g->game.manager->SetNotification(true);
    g->RunSeconds(1.05f);
    // A window that only loses focus keeps running: no reminder beside it.
    g->game.scene.SendApplicationFocus(false);
    EXPECT_TRUE(reminders.Scheduled().empty());
    g->game.scene.SendApplicationPause(true);
    auto list = reminders.Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, game::NotificationsController::MISSION_ID);
    EXPECT_NEAR(std::chrono::duration<double>(list[0].fireAt - std::chrono::system_clock::now()).count(), 7199, 2);
    g->game.scene.SendApplicationPause(false);
    EXPECT_TRUE(reminders.Scheduled().empty());

    // Notifications switched off: nothing is scheduled.
    g->game.manager->SetNotification(false);
    g->game.scene.SendApplicationPause(true);
    EXPECT_TRUE(reminders.Scheduled().empty());
    game::NotificationsController::Bind(nullptr, "");
}

TEST_F(MissionsTest, RestartCountsFromTheSavedStartUntilTrustedTimeAnchorsIt) {
    g->mission(0).Update(kStart);  // as loaded from a save
    server->Answer(Mode::Date, kOneHourOn);
    g->game.scene.Frame(1.f / 60);
    ASSERT_NE(g->timer->currentMissionTime(), nullptr);
    EXPECT_EQ(g->buttonText->text, "02:00:00");
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(g->buttonText->text, "01:00:00");
}

TEST_F(MissionsTest, DamagedStartTimeRestartsAtTheNextTrustedTime) {
    g->mission(0).beginTime = "yesterday-ish";
    g->mission(0).inWork = true;
    server->Answer(Mode::Date, kOneHourOn);
    ASSERT_TRUE(g->Settle());
    EXPECT_TRUE(g->mission(0).InWork());
    EXPECT_EQ(g->mission(0).beginTime, kOneHourOn);
    EXPECT_EQ(g->buttonText->text, "02:00:00");
}

TEST(MissionTimeSpan, WritesHoursMinutesSecondsAndDays) {
    using std::chrono::seconds;
    struct Row {
        long long s;
        const char* text;
    } rows[] = {{7199, "01:59:59"}, {59, "00:00:59"}, {0, "00:00:00"}, {-5, "00:00:00"}, {86400 + 3661, "1.01:01:01"}};
    for (const auto& r : rows) EXPECT_EQ(game::MissionTimerController::FormatTimeSpan(seconds(r.s)), r.text) << r.s;
}

TEST(MissionCell, DurationIsInHoursWithThePluralFormOfTheLanguage) {
    struct Row { const char* lang; float hours; const char* text; } rows[] = {
        {"en", 1, "1 hour"}, {"en", 2, "2 hours"}, {"en", 1.5f, "1.5 hours"},
        {"ru", 1, "1 час"}, {"ru", 2, "2 часа"}, {"ru", 5, "5 часов"}, {"ru", 1.5f, "1.5 часа"},
    };
    for (const auto& r : rows) {
        game::Translation t;
        t.setTablePath(std::string(CATORIUM_SOURCE_DIR) + "/assets/translations/texts.json");
        t.BindPlayerLanguage([lang = std::string(r.lang)] { return lang; }, [](const std::string&) {});
        EXPECT_EQ(game::MissionCell::DurationText(t, r.hours), r.text) << r.lang << " " << r.hours;
    }
}

}  // namespace
