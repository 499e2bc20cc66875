#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/controllers/AnimalShopController.h"
#include "game/field/AnimalSpawner.h"
#include "game/trustedtime/TimeServer.h"
#include "game/trustedtime/TimedGame.h"
#include "support/TimeLabel.h"

using fixture::LoopbackCertificate;
using fixture::TimedGame;
using fixture::TimeServer;
using game::BoosterID;
using game::InternetTimeManager;
using Mode = TimeServer::Mode;

namespace {

using testsupport::LabelSeconds;

constexpr const char* kLogin = "Sun, 06 Nov 2022 08:49:37 GMT";
constexpr const char* kThreeHoursOn = "Sun, 06 Nov 2022 11:49:37 GMT";

class TrustedTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fixture::MakeTempDir();
        cert.emplace(dir);
        ASSERT_TRUE(cert->ok) << "openssl could not make a certificate";
        server.emplace(*cert);
        ASSERT_TRUE(server->valid());
    }
    void TearDown() override {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::unique_ptr<TimedGame> Game(std::string url = {}, double timeoutSeconds = 5) {
        return std::make_unique<TimedGame>(url.empty() ? server->url() : url, cert->pem, 5.f, 1, 3, timeoutSeconds);
    }

    std::string dir;
    std::optional<LoopbackCertificate> cert;
    std::optional<TimeServer> server;
};

// Every answer at launch: what the piggy bank is told, where the last visit moves, and
// whether the player sees the no-internet window.
TEST_F(TrustedTimeTest, LaunchCheckPaysTheAbsenceOrReportsTheFailure) {
    struct Case {
        const char* name;
        Mode mode;
        const char* date;
        const char* lastLogin;
        float paidSeconds;  // -1: the bank is not told
        const char* lastLoginAfter;
    };
    const Case cases[] = {
        {"first launch", Mode::Date, kLogin, "null", 0, kLogin},
        {"three hours away", Mode::Date, kThreeHoursOn, kLogin, 10800, kThreeHoursOn},
        {"same date", Mode::Date, kLogin, kLogin, 0, kLogin},
        // An earlier date pays nothing and leaves the last visit where it was.
        {"server clock behind", Mode::Date, kLogin, kThreeHoursOn, 0, kThreeHoursOn},
        // Dates that no present server sends fail like a broken answer.
        {"a date in 1679", Mode::Date, "Sun, 01 Jan 1679 00:00:00 GMT", kLogin, -1, kLogin},
        {"the eve of 2020", Mode::Date, "Tue, 31 Dec 2019 23:59:59 GMT", kLogin, -1, kLogin},
        {"a date in 2150", Mode::Date, "Mon, 01 Jun 2150 00:00:00 GMT", kLogin, -1, kLogin},
        {"HTTP 500", Mode::Status500, kThreeHoursOn, kLogin, -1, kLogin},
        {"no Date header", Mode::NoDate, "", kLogin, -1, kLogin},
        {"malformed date", Mode::Date, "Sun, 06 Nov 2022 11:49:37 UTC", kLogin, -1, kLogin},
        {"day name that does not fit", Mode::Date, "Mon, 06 Nov 2022 11:49:37 GMT", kLogin, -1, kLogin},
        {"damaged save", Mode::Date, kThreeHoursOn, "yesterday", 0, kThreeHoursOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->Answer(c.mode, c.date);
        auto g = Game();
        g->game.model().SetLastLoginTime(c.lastLogin);
        g->piggy->_spendTime = -1;
        ASSERT_TRUE(g->Settle());
        const bool ok = c.paidSeconds != -1;
        EXPECT_FLOAT_EQ(g->piggy->_spendTime, c.paidSeconds);
        EXPECT_EQ(g->game.model().LastLoginTime(), c.lastLoginAfter);
        EXPECT_EQ(g->noInternet->shows, ok ? 0 : 1);
        EXPECT_EQ(g->time->failedChecks(), ok ? 0 : 1);
    }
}

TEST_F(TrustedTimeTest, UnreachableServersFailWithinTheTimeLimit) {
    server->Answer(Mode::Hang);
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {{"accepts and never answers", server->url()}, {"connection refused", TimeServer::RefusingUrl()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = Game(c.url, 1);
        auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(g->Settle(10));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(g->noInternet->shows, 1);
        EXPECT_EQ(g->game.model().LastLoginTime(), "null");
    }
}

TEST_F(TrustedTimeTest, TheSettingsFileNamesTheSourceAndTheAuthorityItTrusts) {
    server->Answer(Mode::Date, kLogin);
    std::ofstream(dir + "/settings.json") << nlohmann::json{
        {"timeUrl", server->url()},
        {"timeRequest", {{"connectTimeoutSeconds", 2}, {"timeoutSeconds", 3}, {"caBundle", cert->pem}}}}.dump();
    TimedGame g("", "", 5.f, 1, 3, 5, dir);
    EXPECT_EQ(g.time->GOOGLE_TIME_URL(), server->url());
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.noInternet->shows, 0) << g.time->lastError();
    EXPECT_EQ(g.game.model().LastLoginTime(), kLogin);
}

TEST_F(TrustedTimeTest, CertificateNotTrustedIsAFailure) {
    server->Answer(Mode::Date, kLogin);
    TimedGame g(server->url(), /*caBundle=*/"", 5.f);
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.noInternet->shows, 1);
    EXPECT_NE(g.time->lastError().find("TLS"), std::string::npos) << g.time->lastError();
}

// A booster that was running when the game closed: a failed check suspends it, failures in
// a row leave one window, and the next good answer resumes it from the server's clock. The
// dates are decades from the device clock, which the count never reads.
TEST_F(TrustedTimeTest, FailureSuspendsBoostersAndTheNextAnswerResumesThem) {
    server->Answer(Mode::Status500, kLogin);
    auto g = Game();
    game::BoosterModel& booster = g->booster(BoosterID::DoubleCoin);
    booster.beginTime = kLogin;
    booster.inWork = true;
    g->game.model().SetLastLoginTime(kLogin);
    ASSERT_TRUE(g->Settle());
    EXPECT_TRUE(booster.inWork);
    EXPECT_FALSE(booster.isActive);
    EXPECT_EQ(g->label(BoosterID::DoubleCoin).Text(), "...");
    EXPECT_TRUE(g->label(BoosterID::DoubleCoin).Active());

    // Still down when the player comes back: the window stays the one already shown.
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(g->time->failedChecks(), 2);
    EXPECT_EQ(g->noInternet->shows, 1);
    EXPECT_TRUE(g->noInternet->IsShown());
    // Suspended means stopped: a minute passes and the label does not move.
    g->RunSeconds(60);
    EXPECT_EQ(g->label(BoosterID::DoubleCoin).Text(), "...");

    server->Answer(Mode::Date, "Sun, 06 Nov 2022 09:49:37 GMT");
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    EXPECT_TRUE(booster.isActive);
    EXPECT_FALSE(g->noInternet->IsShown());
    EXPECT_EQ(g->label(BoosterID::DoubleCoin).Text(), "01:00:00");
    g->RunSeconds(1.05f);
    EXPECT_EQ(g->label(BoosterID::DoubleCoin).Text(), "00:59:59");
}

// The shop's discount and the spawner's faster boxes follow the boosters through their start
// and end notifications, resumed by one answer and ended by a later one.
// A server clock that goes back pays nothing and stretches nothing: a booster started after
// its date keeps no more than its length, and going back and forth pays each span once.
TEST_F(TrustedTimeTest, AnEarlierDatePaysNothingAndExtendsNothing) {
    server->Answer(Mode::Date, kLogin);
    auto g = Game();
    game::BoosterModel& booster = g->booster(BoosterID::DoubleCoin);
    booster.beginTime = kThreeHoursOn;
    booster.inWork = true;
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(g->label(BoosterID::DoubleCoin).Text(), "02:00:00");

    server->Answer(Mode::Date, "Sat, 05 Nov 2022 08:49:37 GMT");
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(g->piggy->_spendTime, 0);
    EXPECT_LE(LabelSeconds(g->label(BoosterID::DoubleCoin).Text()), 7200);

    server->Answer(Mode::Date, "Sun, 06 Nov 2022 08:51:37 GMT");
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    EXPECT_LE(g->piggy->_spendTime, 120);
    EXPECT_GT(g->piggy->_spendTime, 60);
}

TEST_F(TrustedTimeTest, BoosterOverWhileAwayEndsAtTheNextAnswerForTheShopAndTheSpawner) {
    server->Answer(Mode::Date, "Sun, 06 Nov 2022 09:19:37 GMT");
    auto g = Game();
    for (BoosterID id : {BoosterID::DiscountShop, BoosterID::BoxTime}) {
        g->booster(id).beginTime = kLogin;
        g->booster(id).inWork = true;
    }
    engine::Node& root = g->game.scene.root();
    auto* spawner = root.AddChild("AnimalSpawner")->AddComponent<game::AnimalSpawner>(*g->game.manager);
    auto* shop = root.AddChild("AnimalShopController")->AddComponent<game::AnimalShopController>(*g->game.manager);
    const float normal = g->game.manager->GetUpgradeModel(game::UpgradeType::BoxTime)->GetValue();

    // Before the answer a booster in work counts down from its full time but has no effect.
    g->game.scene.Frame(1.f / 60);
    EXPECT_FALSE(g->booster(BoosterID::DiscountShop).isActive);
    EXPECT_EQ(g->label(BoosterID::DiscountShop).Text(), "02:00:00");
    EXPECT_DOUBLE_EQ(shop->DiscountFactor(), 1);
    ASSERT_TRUE(g->Settle());
    EXPECT_DOUBLE_EQ(shop->DiscountFactor(), 0.75);
    EXPECT_FLOAT_EQ(spawner->spawnTimer->MaxTimerValue(), normal * 0.5f);
    EXPECT_EQ(g->label(BoosterID::DiscountShop).Text(), "01:30:00");

    server->Answer(Mode::Date, kThreeHoursOn);
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    for (BoosterID id : {BoosterID::DiscountShop, BoosterID::BoxTime}) {
        EXPECT_FALSE(g->booster(id).inWork);
        EXPECT_FALSE(g->label(id).Active());
    }
    EXPECT_DOUBLE_EQ(shop->DiscountFactor(), 1);
    EXPECT_FLOAT_EQ(spawner->spawnTimer->MaxTimerValue(), normal);
}

TEST_F(TrustedTimeTest, ChecksFollowTheApplicationsFocusAndLeavingStoresTheClock) {
    server->Answer(Mode::Date, kLogin);
    auto g = Game();
    // Before the scene-start check has gone out, focus is not a reason to ask.
    g->game.scene.SendApplicationFocus(true);
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(server->hits(), 1);
    EXPECT_EQ(g->game.model().LastLoginTime(), kLogin);

    // Going to the background stores the clock's reading without asking: the answer, plus
    // the game time since (Settle ran a few frames, so count from the clock itself).
    g->RunSeconds(90);
    g->piggy->_spendTime = -1;
    const std::string reading = game::Extension::FormatDate(g->game.manager->trustedClock().Now());
    g->game.scene.SendApplicationFocus(false);
    g->game.scene.SendApplicationPause(true);
    EXPECT_EQ(g->game.model().LastLoginTime(), reading);
    EXPECT_EQ(reading.substr(0, 22), "Sun, 06 Nov 2022 08:51");
    g->game.scene.SendApplicationPause(false);
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(server->hits(), 1);
    EXPECT_EQ(g->piggy->_spendTime, -1);
}

// The bank pays the time in which the game paid no income: play time, however the game
// left the front, is never paid again as time away.
TEST_F(TrustedTimeTest, OnlyTimeWithoutFramesIsPaidAsTimeAway) {
    struct Case {
        const char* name;
        float playSeconds;
        bool pause;           // hidden (focus loss then pause), or only another window in front
        float awaySeconds;    // wall time between leaving and the answer on return
    };
    const Case cases[] = {
        {"half an hour, then another window for 20 s", 1800, false, 20},
        {"fifty minutes, then hidden for a minute", 3000, true, 60},
        {"ten minutes, then hidden for two hours", 600, true, 7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->Answer(Mode::Date, kLogin);
        auto g = Game();
        ASSERT_TRUE(g->Settle());
        g->RunSeconds(c.playSeconds);
        auto back = g->game.manager->trustedClock().Now() + std::chrono::seconds(static_cast<int>(c.awaySeconds));
        g->game.scene.SendApplicationFocus(false);
        if (c.pause) g->game.scene.SendApplicationPause(true);
        server->Answer(Mode::Date, game::Extension::FormatDate(back));
        if (c.pause) g->game.scene.SendApplicationPause(false);
        g->game.scene.SendApplicationFocus(true);
        ASSERT_TRUE(g->Settle());
        // The stored reading is cut to whole seconds, so up to one more second is paid.
        EXPECT_NEAR(g->piggy->_spendTime, c.awaySeconds, 1.0f);
    }
}

TEST_F(TrustedTimeTest, FeatureRequestsHearOnlySuccess) {
    server->Answer(Mode::Date, kLogin);
    auto g = Game();
    ASSERT_TRUE(g->Settle());
    std::vector<std::string> dates;
    int fails = 0;
    g->time->GetTimeFromInternet(game::GoogleTimeListener([&](const std::string& d) { dates.push_back(d); }));
    g->time->GetTimeFromInternet(game::GoogleTimeListener([&](const std::string& d) { dates.push_back(d); }, [&] { ++fails; }));
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(dates, (std::vector<std::string>{kLogin, kLogin}));

    server->Answer(Mode::NoDate);
    g->time->GetTimeFromInternet(game::GoogleTimeListener([&](const std::string& d) { dates.push_back(d); }));
    g->time->GetTimeFromInternet(game::GoogleTimeListener([&](const std::string& d) { dates.push_back(d); }, [&] { ++fails; }));
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(dates.size(), 2u);
    EXPECT_EQ(fails, 1);
    // The window belongs to the manager's own checks.
    EXPECT_EQ(g->noInternet->shows, 0);
}

TEST(TimeSourceAddressTest, PlainHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://www.google.com/", true},
        {"HTTPS://example.org", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.1.2.3/", true},
        {"http://localhost:99/time", true},
        {"http://[::1]:5000/", true},
        {"http://example.org/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(InternetTimeManager::IsAllowedTimeUrl(c.url), c.allowed) << c.url;
}

TEST(TimeSourceAddressTest, RefusedAddressFailsEveryCheckWithoutTheNetwork) {
    TimedGame g("http://example.org/", "");
    EXPECT_EQ(g.time->GOOGLE_TIME_URL(), "");
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.noInternet->shows, 1);
    EXPECT_EQ(g.client.pending(), 0u);
}

}  // namespace
