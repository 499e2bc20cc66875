#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Services.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsFileSink.h"

using game::Analytics;
using nlohmann::json;

namespace {

// One run of the game: a scene with a preference store over a data directory that outlives it.
struct GameRun {
    explicit GameRun(const std::string& dir) : prefs(engine::PreferenceStore::PathIn(dir)) {
        services.dataDir = dir;
        services.preferences = &prefs;
        scene.setServices(&services);
        analytics = scene.root().AddChild("Analytics")->AddComponent<Analytics>();
    }
    engine::PreferenceStore prefs;
    engine::Services services;
    engine::Scene scene;
    Analytics* analytics = nullptr;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // mkdtemp writes the unique name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/catorium-analytics-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Parses one JSON value per line and throws on a broken one. A missing file gives an empty
    // list. Several tests call this while a run is still alive, so records must reach the file
    // without waiting for shutdown.
    std::vector<json> Records() const {
        std::vector<json> out;
        std::ifstream in(dir + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (auto& r : Records())
            if (r["type"] == "event") names.push_back(r["name"]);
        return names;
    }

    std::string dir;
};

// Builds the stored form of one parameter. The braces become a JSON object because every inner
// pair starts with a string. Callers wrap the result in json::array so that a single parameter is
// still compared as a list.
json Param(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

}  // namespace

TEST_F(AnalyticsTest, FirstRunReportsLaunchThenSessionAndLaterRunsOnlyTheSession) {
    { GameRun first(dir); }
    { GameRun second(dir); }
    auto records = Records();
    // Two records come from the first run and one from the second, whose session number has gone
    // on from 1 to 2.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["name"], "first_launch");
    EXPECT_EQ(records[0]["params"], json::array());
    EXPECT_EQ(records[1]["name"], "session_begin");
    EXPECT_EQ(records[1]["params"], json::array({Param("id", "integer", 1)}));
    EXPECT_EQ(records[2]["name"], "session_begin");
    EXPECT_EQ(records[2]["params"], json::array({Param("id", "integer", 2)}));
    EXPECT_TRUE(records[2]["time"].is_string());
}

TEST_F(AnalyticsTest, TheSessionCounterStopsAtItsTopAndIgnoresNegativeValues) {
    struct Row {
        int64_t stored;
        // A stored maximum is reported unchanged, since adding one would overflow. One below it
        // still counts up to the maximum, and -5 is treated like 0, which makes the new session 1.
        int64_t reported;
    } rows[] = {{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
                {std::numeric_limits<int64_t>::max() - 1, std::numeric_limits<int64_t>::max()},
                {-5, 1}};
    for (const Row& row : rows) {
        // Leaves only the current row's records in the file. The preferences stay and are
        // overwritten below.
        std::filesystem::remove(dir + "/analytics.jsonl");
        {
            // This store is saved and closed before the run opens the same file. The launch key is
            // set so that the run does not count as a first one.
            engine::PreferenceStore prefs(engine::PreferenceStore::PathIn(dir));
            prefs.SetInt(Analytics::kFirstLaunchKey, 1);
            prefs.SetInt(Analytics::kSessionKey, row.stored);
            ASSERT_TRUE(prefs.Save());
        }
        { GameRun run(dir); }
        auto records = Records();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back()["params"], json::array({Param("id", "integer", row.reported)})) << row.stored;
    }
}

TEST_F(AnalyticsTest, EventsCarryTheirTypedParametersInOrder) {
    GameRun run(dir);
    Analytics::OpenCat("Tabby", 2);
    Analytics::ZoneChange(1, "Earth");
    Analytics::ShopBuy("Tabby", "Gems", "Earth");
    Analytics::BoosterBuy(game::BoosterID::DiscountShop);
    Analytics::MenuOptions();
    auto records = Records();
    // The run itself writes first_launch and session_begin, so the five calls above start at index
    // 2.
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[2]["name"], "open_cat");
    // Planet index 2 is written as "Planet3", counting from one, while the zone event passes its
    // planet name through as given.
    EXPECT_EQ(records[2]["params"], json::array({Param("id", "string", "Tabby"), Param("planetId", "string", "Planet3")}));
    EXPECT_EQ(records[3]["name"], "zone_change");
    EXPECT_EQ(records[3]["params"], json::array({Param("id", "integer", 1), Param("planetId", "string", "Earth")}));
    EXPECT_EQ(records[4]["params"], json::array({Param("id", "string", "Tabby"), Param("currency", "string", "Gems"),
                                                 Param("planetId", "string", "Earth")}));
    EXPECT_EQ(records[5]["params"], json::array({Param("id", "string", "DiscountShop")}));
    EXPECT_EQ(records[6]["name"], "menu_options");
    EXPECT_EQ(records[6]["params"], json::array()) << "the shared bundle must not leak into a plain event";
}

TEST_F(AnalyticsTest, BundleKeepsInsertionOrderAndTypes) {
    Analytics::Bundle bundle;
    // The second "b" changes the type as well as the value, from the double 2.5 to the integer 3,
    // and keeps the first position. Three parameters remain from four calls. std::get throws if a
    // value holds another type, so the reads below check the types too.
    bundle.Add("b", 2.5).Add("a", 7).Add("c", "x").Add("b", int64_t{3});
    auto params = bundle.BuildParamsArray();
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].name, "b");
    EXPECT_EQ(std::get<int64_t>(params[0].value), 3) << "adding a name again replaces its value in place";
    EXPECT_EQ(std::get<int64_t>(params[1].value), 7);
    EXPECT_EQ(std::get<std::string>(params[2].value), "x");
    EXPECT_TRUE(bundle.Clear().BuildParamsArray().empty());
}

TEST_F(AnalyticsTest, DateEventIsSentForTheFirstTenSuccessesOfAnInstallation) {
    {
        GameRun run(dir);
        for (int i = 0; i < 7; ++i) Analytics::GetTimeFromInternet("Sun, 06 Nov 1994 08:49:37 GMT");
    }
    {
        GameRun run(dir);
        for (int i = 0; i < 7; ++i) Analytics::GetTimeFromInternet("Mon, 07 Nov 1994 08:49:37 GMT");
        // The first run sends 7 events and the second only 3 of its 7, because the count is kept
        // in the preferences and stops at 10.
        EXPECT_EQ(run.prefs.GetInt("get_date_from_internet"), 10);
    }
    int dates = 0;
    for (auto& r : Records()) {
        if (r["name"] != "get_date_from_internet") continue;
        ++dates;
        EXPECT_EQ(r["params"][0]["name"], "date");
        EXPECT_EQ(r["params"][0]["type"], "string");
    }
    EXPECT_EQ(dates, 10);
}

TEST_F(AnalyticsTest, UserPropertiesAreNumberTextsWrittenWhenTheyChange) {
    GameRun run(dir);
    Analytics::Income(12.5);
    Analytics::GemsAmount(3);
    Analytics::MoneyAmount(1500);
    Analytics::MoneyAmount(1500);
    Analytics::MoneyAmount(1e20);
    Analytics::MoneyAmount(1211116.4800000002);  // a sum of incomes carries float noise
    std::vector<std::pair<std::string, std::string>> props;
    for (auto& r : Records())
        if (r["type"] == "user_property") props.emplace_back(r["name"], r["value"]);
    EXPECT_EQ(props, (std::vector<std::pair<std::string, std::string>>{
                         {"income", "12.5"}, {"gems", "3"}, {"money", "1500"}, {"money", "1e+20"},
                         {"money", "1211116.48"}}));
}

TEST_F(AnalyticsTest, AdEventsFromOtherThreadsKeepTheirOwnParameters) {
    GameRun run(dir);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                // Threads 1 and 3 send rewards, threads 0 and 2 interstitials: 2 times 200 is 400
                // of each.
                if (t % 2) Analytics::AdRewardStart("video" + std::to_string(t));
                else Analytics::AdInterstitialShow();
            }
        });
    }
    // Zone changes run on the main thread at the same time. If an event picked up another's
    // parameters, the sizes and types checked below would not fit, and lines written into each
    // other would fail to parse.
    for (int i = 0; i < 200; ++i) Analytics::ZoneChange(i % 4, "Earth");
    for (auto& th : threads) th.join();

    int rewards = 0, interstitials = 0, zones = 0;
    for (auto& r : Records()) {
        if (r["name"] == "ad_reward_start") {
            ++rewards;
            ASSERT_EQ(r["params"].size(), 1u);
            EXPECT_EQ(r["params"][0]["type"], "string");
        } else if (r["name"] == "ad_interstitial_show") {
            ++interstitials;
            EXPECT_TRUE(r["params"].empty());
        } else if (r["name"] == "zone_change") {
            ++zones;
            ASSERT_EQ(r["params"].size(), 2u);
            EXPECT_EQ(r["params"][0]["type"], "integer");
        }
    }
    EXPECT_EQ(rewards, 400);
    EXPECT_EQ(interstitials, 400);
    EXPECT_EQ(zones, 200);
}

TEST_F(AnalyticsTest, NoPreferenceStoreOrUnwritableDirectoryDoesNotStopTheGame) {
    engine::Services services;
    // Two levels that do not exist, and no preference store is set. Starting the component and
    // sending an event must get through without an exception and without creating the directory.
    services.dataDir = dir + "/missing/deeper";
    engine::Scene scene;
    scene.setServices(&services);
    scene.root().AddChild("Analytics")->AddComponent<Analytics>();
    Analytics::ShopOpen();
    EXPECT_FALSE(std::filesystem::exists(services.dataDir));
}

TEST_F(AnalyticsTest, ALinkPlantedAsTheEventFileIsMovedAsideAndNothingIsWrittenThroughIt) {
    for (bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        const std::string outside = dir + "-outside.txt";
        std::filesystem::remove(outside);
        if (!dangling) std::ofstream(outside) << "keep\n";
        std::filesystem::create_symlink(outside, dir + "/analytics.jsonl");
        {
            GameRun run(dir);
            Analytics::ShopOpen();
        }
        EXPECT_EQ(std::filesystem::symlink_status(dir + "/analytics.jsonl").type(), std::filesystem::file_type::regular);
        const auto names = EventNames();
        EXPECT_NE(std::find(names.begin(), names.end(), "shop_open"), names.end());
        EXPECT_EQ(std::filesystem::exists(outside), !dangling);
        if (!dangling) {
            std::ifstream in(outside);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(text, "keep\n");
        }
        std::filesystem::remove(outside);
        std::filesystem::remove(dir + "/analytics.jsonl");
    }
}
