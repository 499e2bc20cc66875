#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Services.h"
#include "game/services/FBConfig.h"

using game::FBConfig;
using Keys = game::FBConfig::Keys;

namespace {

// A remote-configuration server on loopback whose answer each test sets.
class ConfigServer {
public:
    // The handler runs on the server's thread while the test changes the answer from its own, so
    // both sides take the mutex. The port is bound before the thread starts, which makes url()
    // usable at once, and the loop waits until the server accepts requests.
    ConfigServer() {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes the listening call return, and only then can join() finish. A thread still
    // joinable at its destruction would end the program.
    ~ConfigServer() {
        server_.stop();
        thread_.join();
    }
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "{}";
    int port_ = 0;
};

// One run of the game over a data directory that outlives it.
struct GameRun {
    // The services are filled in and given to the scene before the component is added, so it finds
    // them from its first moment. Frames then run until the state leaves Fetching, with a limit of
    // ten seconds so that a lost answer cannot hang the test.
    GameRun(const std::string& dataDir, std::string url, bool withHttp = true, std::string assetsDir = {}) {
        services.dataDir = dataDir;
        services.assetsDir = std::move(assetsDir);
        if (withHttp) {
            services.http = &client;
            client.AttachTo(scene);
        }
        scene.setServices(&services);
        config = scene.root().AddChild("FBConfig")->AddComponent<FBConfig>(std::move(url));
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (config->state() == FBConfig::State::Fetching && std::chrono::steady_clock::now() < deadline) {
            scene.Frame(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Detaches the client while the scene still exists. The members are then destroyed in reverse
    // order: the scene first, then the services it points to, then the client.
    ~GameRun() { client.Detach(); }

    engine::HttpClient client;
    engine::Services services;
    engine::Scene scene;
    FBConfig* config = nullptr;
};

struct Values {
    double achievement, interstitial;
    int64_t openCat, gemsVideo;
    bool operator==(const Values&) const = default;
};

Values Read() {
    return {FBConfig::GetValue(Keys::achievement_reward).DoubleValue(),
            FBConfig::GetValue(Keys::interstitial_ad_delay).DoubleValue(),
            FBConfig::GetValue(Keys::open_cat_reward).LongValue(), FBConfig::GetValue(Keys::gems_video_reward).LongValue()};
}

// Lets a failed comparison print the four numbers. It stands in the same namespace as Values so
// that the test library finds it.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "{" << v.achievement << ", " << v.interstitial << ", " << v.openCat << ", " << v.gemsVideo << "}";
}

const Values kDefaults{5, 2, 5, 3};
// Leaves out open_cat_reward, so kGood keeps the default 5 there, and carries an unknown key that
// must do no harm.
const char* kGoodBody = R"({"interstitial_delay": 0.5, "gems_video_reward": 7, "achievement_reward": 10, "other": [1]})";
const Values kGood{10, 0.5, 5, 7};

class FBConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // mkdtemp writes the final name over the X characters, so it needs a writable array and
        // not a string literal.
        char pattern[] = "/tmp/catorium-remote-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string CachePath() const { return dir + "/" + std::string(FBConfig::kCacheFileName); }

    std::string dir;
    ConfigServer server;
};

}  // namespace

TEST_F(FBConfigTest, WithoutNetworkTheDefaultsHoldWithTheirTypes) {
    GameRun run(dir, server.url(), /*withHttp=*/false);
    EXPECT_EQ(Read(), kDefaults);
    EXPECT_EQ(FBConfig::GetValue(Keys::video_per_day_count).LongValue(), 60);
    EXPECT_EQ(FBConfig::GetValue(Keys::interstitial_ad_delay).source(), game::FBConfigValue::Source::Default);
    // A key without even a default still gives a usable value: its source is Static and it reads
    // as zero.
    auto unknown = FBConfig::GetValue("no_such_key");
    EXPECT_EQ(unknown.source(), game::FBConfigValue::Source::Static);
    EXPECT_EQ(unknown.LongValue(), 0);
    EXPECT_DOUBLE_EQ(unknown.DoubleValue(), 0);
}

TEST_F(FBConfigTest, FetchedValuesAreActivatedAndCachedForTheNextRun) {
    server.Answer(200, kGoodBody);
    {
        // The inner scope ends this run before the next begins, so the second run can know the
        // values only from the cache file.
        GameRun run(dir, server.url());
        EXPECT_EQ(run.config->state(), FBConfig::State::Activated);
        EXPECT_EQ(Read(), kGood);
        EXPECT_EQ(FBConfig::GetValue(Keys::gems_video_reward).source(), game::FBConfigValue::Source::Remote);
    }
    ASSERT_TRUE(std::filesystem::exists(CachePath()));

    // The server is down on the next run: the cached values are in force from the start.
    server.Answer(500, kGoodBody);
    GameRun next(dir, server.url());
    EXPECT_EQ(next.config->state(), FBConfig::State::FetchFailed);
    EXPECT_EQ(Read(), kGood);
}

TEST_F(FBConfigTest, BadAnswersKeepTheValuesInForce) {
    struct Case { int status; const char* body; };
    const Case cases[] = {
        {500, kGoodBody},
        {404, "{}"},
        {200, "not json at all"},
        {200, "[1, 2, 3]"},
        {200, "\"interstitial_delay\""},
        {200, ""},
        {200, "{\"interstitial_delay\": 0.5"},
    };
    server.Answer(200, kGoodBody);
    { GameRun seed(dir, server.url()); }
    // All cases share the directory seeded above. A failed fetch must leave the cache file alone
    // too, or the cases after it would no longer read kGood. The last body breaks off after a
    // valid pair, and that pair is not applied either.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        server.Answer(c.status, c.body);
        GameRun run(dir, server.url());
        EXPECT_EQ(run.config->state(), FBConfig::State::FetchFailed);
        EXPECT_EQ(Read(), kGood);
    }
}

TEST_F(FBConfigTest, WrongTypedValuesKeepTheirPreviousValueAndTheRestApply) {
    server.Answer(200, kGoodBody);
    { GameRun seed(dir, server.url()); }
    // Each value is judged by itself, so three refused ones neither fail the fetch nor stop the
    // fourth from being applied.
    server.Answer(200, R"({"gems_video_reward": "seven", "open_cat_reward": 2.5, "interstitial_delay": -1,
                           "achievement_reward": "12"})");
    GameRun run(dir, server.url());
    EXPECT_EQ(run.config->state(), FBConfig::State::Activated);
    // Cached 7 kept; 2.5 is no whole number (default 5 kept); a negative delay is refused
    // (cached 0.5 kept); a numeric text is a number.
    EXPECT_EQ(Read(), (Values{12, 0.5, 5, 7}));
}

// Every key has a range: a value past it is refused with a log line and the last good value
// (here the cached one) stays, whether it comes from the server or from the cache file.
TEST_F(FBConfigTest, ValuesOutsideTheirRangeKeepTheLastGoodValue) {
    server.Answer(200, kGoodBody);
    { GameRun seed(dir, server.url()); }
    std::vector<std::string> lines;
    int listener = engine::Log::Subscribe([&lines](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    server.Answer(200, R"({"gems_video_reward": 9000000000000000000, "achievement_reward": 1e300,
                           "interstitial_delay": 0, "open_cat_reward": 1001})");
    GameRun run(dir, server.url());
    engine::Log::Unsubscribe(listener);
    EXPECT_EQ(Read(), (Values{10, 0.5, 5, 7}));
    int refused = 0;
    for (const auto& line : lines) refused += line.find("kept as it was") != std::string::npos;
    EXPECT_EQ(refused, 4);

    // At the edges of the ranges the values apply.
    server.Answer(200, R"({"gems_video_reward": 1000, "achievement_reward": 0, "interstitial_delay": 0.25})");
    GameRun edge(dir, server.url());
    EXPECT_EQ(Read(), (Values{0, 0.25, 5, 1000}));
}

// Values that set rewards must not come from whoever sits on the way.
TEST_F(FBConfigTest, PlainHttpIsFetchedOnlyFromLoopback) {
    server.Answer(200, R"({"open_cat_reward": 9})");
    GameRun plain(dir, "http://config.example.org/config");
    EXPECT_EQ(plain.config->state(), FBConfig::State::Defaults);
    EXPECT_EQ(Read(), kDefaults);
    GameRun loopback(dir, server.url());
    EXPECT_EQ(FBConfig::GetLong(Keys::open_cat_reward), 9);
}

TEST_F(FBConfigTest, UnreachableServerOrDamagedCacheFallsBackToDefaults) {
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the run reads it.
        std::ofstream(CachePath()) << "{ damaged";
        GameRun run(dir, "http://127.0.0.1:1/config");
        EXPECT_EQ(run.config->state(), FBConfig::State::FetchFailed);
        EXPECT_EQ(Read(), kDefaults);
    }
    {
        // Opening the file again replaces the damaged text. This cache parses, so its entries are
        // judged one by one: the nested object is skipped and gems_video_reward keeps its default
        // 3, while open_cat_reward becomes 8.
        std::ofstream(CachePath()) << R"({"gems_video_reward": {"nested": 1}, "open_cat_reward": 8})";
        GameRun run(dir, "", /*withHttp=*/false);
        EXPECT_EQ(Read(), (Values{5, 2, 8, 3}));
    }
}

TEST_F(FBConfigTest, AddressComesFromTheSettingsFileWhenNoneIsGiven) {
    {
        // Unless the run was told to use only the addresses given to it.
        std::string assets = dir + "/assets";
        std::filesystem::create_directories(assets);
        std::ofstream(assets + "/settings.json") << nlohmann::json{{"remoteConfigUrl", server.url()}}.dump();
        engine::Services services;
        services.dataDir = dir;
        services.assetsDir = assets;
        engine::HttpClient client;
        services.http = &client;
        engine::Scene scene;
        scene.setServices(&services);
        auto* config = scene.root().AddChild("FBConfig")->AddComponent<FBConfig>("", false);
        EXPECT_EQ(config->state(), FBConfig::State::Defaults);
        EXPECT_EQ(config->url(), "");
    }
    std::string assets = dir + "/assets";
    std::filesystem::create_directories(assets);
    std::ofstream(assets + "/settings.json") << nlohmann::json{{"remoteConfigUrl", server.url()}}.dump();
    server.Answer(200, R"({"open_cat_reward": 9})");
    GameRun run(dir, "", true, assets);
    EXPECT_EQ(run.config->url(), server.url());
    EXPECT_EQ(FBConfig::GetLong(Keys::open_cat_reward), 9);
}
