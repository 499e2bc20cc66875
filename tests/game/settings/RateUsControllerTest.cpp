#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "game/controllers/RateUsController.h"
#include "game/ui/controls/UIObject.h"
#include "game/utils/Extension.h"
#include "game/settings/SettingsFixture.h"
#include "game/trustedtime/TimeServer.h"
#include "game/trustedtime/TimedGame.h"

namespace {

using namespace std::chrono_literals;
using game::RateUsController;

const game::Extension::DateTime kToday = *game::Extension::ParseDate("Tue, 05 Mar 2024 14:07:09 GMT");

// The rating prompt over a preference store that lives as long as the test, so that several
// runs can share it.
struct Rating : fixture::SettingsGame {
    using SettingsGame::SettingsGame;
    RateUsController* rate = nullptr;
    game::UIObject* prompt = nullptr;
    int shown = 0;

    void Run() {
        engine::Node* n = scene.root().AddChild("RateUsWindow");
        prompt = n->AddComponent<game::UIObject>();
        n->SetActive(false);
        rate = scene.root().AddChild("RateUsController")->AddComponent<RateUsController>(*manager);
        rate->_rateUsWindow = prompt;
        rate->AppUrl = "https://play.example/catorium";
        Frames(1);
    }
    // Merges one at a time; counts the prompts, answering "no" to each.
    void Merge(int n) {
        for (int i = 0; i < n; ++i) {
            rate->Process();
            if (prompt->IsShown()) {
                ++shown;
                rate->NoListener();
            }
        }
    }
    void LastPromptAt(game::Extension::DateTime when) {
        preferences->SetString(RateUsController::LAST_SHOW_DATE_KEY, game::Extension::FormatDate(when));
    }
};

}  // namespace

TEST(RateUsControllerTest, FirstRunAsksRightAfterTheThirtiethMergeAndNotAgainInThatRun) {
    Rating g;
    g.Run();
    g.rate->OnTimeReceived(game::Extension::FormatDate(kToday));
    g.Merge(29);
    EXPECT_EQ(g.shown, 0);
    g.Merge(1);
    EXPECT_EQ(g.shown, 1);
    g.Merge(100);
    EXPECT_EQ(g.shown, 1);
    EXPECT_EQ(g.preferences->GetString(RateUsController::LAST_SHOW_DATE_KEY), game::Extension::FormatDate(kToday));
}

TEST(RateUsControllerTest, TheLastPromptBlocksForAWholeDay) {
    struct Case {
        std::chrono::hours since;
        int shown;
    };
    // The limit is inclusive: 23 hours still block, exactly 24 do not. With -5h the stored date
    // lies five hours ahead of today, and that blocks as well.
    for (Case c : {Case{1h, 0}, Case{23h, 0}, Case{24h, 1}, Case{25h, 1}, Case{-5h, 0}}) {
        Rating g;
        g.LastPromptAt(kToday - c.since);
        g.Run();
        g.rate->OnTimeReceived(game::Extension::FormatDate(kToday));
        // Twice the thirty merges needed, so only the date can hold the prompt back.
        g.Merge(60);
        EXPECT_EQ(g.shown, c.shown) << c.since.count() << " hours";
    }
}

TEST(RateUsControllerTest, MergesBeforeTheTrustedTimeArrivesAreNotCounted) {
    Rating g;
    g.Run();
    g.Merge(25);
    g.rate->OnTimeReceived(game::Extension::FormatDate(kToday));
    g.Merge(29);
    // 25 + 29 = 54 merges so far, but just the 29 after the time arrived count.
    EXPECT_EQ(g.shown, 0);
    g.Merge(1);
    EXPECT_EQ(g.shown, 1);
}

TEST(RateUsControllerTest, WithoutTrustedTimeOrWithAnUnreadableDateThereIsNoPrompt) {
    // The last text differs from a valid date only in its zone, UTC in place of GMT.
    for (const char* date : {"", "yesterday", "Tue, 05 Mar 2024 14:07:09 UTC"}) {
        Rating g;
        g.Run();
        // The empty entry stands for a run in which the time never arrives.
        if (*date) g.rate->OnTimeReceived(date);
        g.Merge(60);
        EXPECT_EQ(g.shown, 0) << date;
        EXPECT_FALSE(g.preferences->HasKey(RateUsController::LAST_SHOW_DATE_KEY)) << date;
    }
}

TEST(RateUsControllerTest, ADamagedStoredDateCountsAsNeverAsked) {
    Rating g;
    g.preferences->SetString(RateUsController::LAST_SHOW_DATE_KEY, "garbage");
    g.Run();
    g.rate->OnTimeReceived(game::Extension::FormatDate(kToday));
    g.Merge(30);
    EXPECT_EQ(g.shown, 1);
}

TEST(RateUsControllerTest, AfterYesTheStorePageOpensAndThePromptNeverComesBack) {
    Rating g;
    g.Run();
    g.rate->OnTimeReceived(game::Extension::FormatDate(kToday));
    // Process is called directly because Merge would answer "no" to the prompt.
    for (int i = 0; i < 30; ++i) g.rate->Process();
    ASSERT_TRUE(g.prompt->IsShown());
    g.rate->OkListener();
    EXPECT_FALSE(g.prompt->IsShown());
    EXPECT_TRUE(g.manager->RateUS());
    EXPECT_EQ(g.browser.opened(), std::vector<std::string>{"https://play.example/catorium"});

    // A later run, days later, with the flag from the save.
    Rating later;
    later.manager->SetRateUS(true);
    later.LastPromptAt(kToday);
    later.Run();
    // 72 hours is well past the one-day block, so the flag alone has to keep the prompt away.
    later.rate->OnTimeReceived(game::Extension::FormatDate(kToday + 72h));
    later.Merge(100);
    EXPECT_EQ(later.shown, 0);
}

// The whole way: the trusted time comes from a loopback HTTPS server through the game's time
// manager, as at launch.
TEST(RateUsControllerTest, WithTrustedTimeFromTheNetworkTheThirtiethMergeAsksAndEarlierMergesDoNotCount) {
    std::string dir = fixture::MakeTempDir();
    fixture::LoopbackCertificate cert(dir);
    ASSERT_TRUE(cert.ok);
    fixture::TimeServer server(cert);
    ASSERT_TRUE(server.valid());
    server.Answer(fixture::TimeServer::Mode::Date, game::Extension::FormatDate(kToday));
    for (bool network : {true, false}) {
        fixture::TimedGame timed(network ? server.url() : fixture::TimeServer::RefusingUrl(), cert.pem);
        engine::PreferenceStore prefs(engine::PreferenceStore::PathIn(timed.game.services.dataDir));
        timed.game.services.preferences = &prefs;
        engine::Node* n = timed.game.scene.root().AddChild("RateUsWindow");
        auto* prompt = n->AddComponent<fixture::CountingWindow>();
        n->SetActive(false);
        auto* rate = timed.game.scene.root().AddChild("RateUsController")->AddComponent<RateUsController>(*timed.game.manager);
        rate->_rateUsWindow = prompt;
        rate->timeManager = timed.time;

        timed.game.scene.Frame(1.f / 60);  // the request goes out
        for (int i = 0; i < 10; ++i) rate->Process();
        ASSERT_TRUE(timed.Settle());
        for (int i = 0; i < 29; ++i) rate->Process();
        EXPECT_EQ(prompt->shows, 0) << network;
        rate->Process();
        EXPECT_EQ(prompt->shows, network ? 1 : 0) << network;
        timed.game.services.preferences = nullptr;
    }
    std::filesystem::remove_all(dir);
}
