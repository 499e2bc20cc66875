// The balance simulator through its command line, as a designer runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/sim/PlayerProfile.h"
#include "app/sim/SimControls.h"
#include "app/sim/Simulator.h"
#include "app/sim/TimeServer.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts part, with its number; empty when they agree.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int n = 1;; ++n) {
        const bool more = static_cast<bool>(std::getline(x, l)), moreB = static_cast<bool>(std::getline(y, r));
        if (!more && !moreB) return "";
        if (more != moreB || l != r) return "line " + std::to_string(n) + ": '" + (more ? l : "") + "' / '" + (moreB ? r : "") + "'";
    }
}

class SimulateTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("catorium-sim-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(const std::string& args, std::string* err = nullptr) {
        const fs::path errFile = dir_ / "stderr.txt";
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + CATORIUM_BINARY + "' " + args +
                          " </dev/null >/dev/null 2>'" + errFile.string() + "'";
        int raw = std::system(cmd.c_str());
        if (err) *err = Read(errFile);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    static bool IsPng(const fs::path& p) { return Read(p).rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

    fs::path dir_;
};

TEST_F(SimulateTest, AZeroDayRunWritesEmptyButValidOutputs) {
    const fs::path out = dir_ / "out";
    ASSERT_EQ(Run("simulate --days 0 --no-progress --out '" + out.string() + "'"), 0);
    const std::string csv = Read(out / "timeline.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1) << "only the header";
    EXPECT_EQ(csv.rfind("time_s,day,coins,gems,income_per_s", 0), 0u);
    EXPECT_NE(Read(out / "summary.txt").find("Nothing was played"), std::string::npos);
    for (const char* plot : {"income.png", "discoveries.png", "coins.png"}) EXPECT_TRUE(IsPng(out / plot)) << plot;
}

TEST_F(SimulateTest, BadCommandLinesAndBrokenConfigurationsExitTwo) {
    std::string err;
    EXPECT_EQ(Run("simulate --days -1", &err), 2);
    EXPECT_NE(err.find("--days"), std::string::npos);
    EXPECT_EQ(Run("simulate --profile nobody --out '" + (dir_ / "o").string() + "'", &err), 2);
    EXPECT_NE(err.find("casual"), std::string::npos) << "names the profiles there are: " << err;

    const fs::path config = dir_ / "config";
    fs::copy(fs::path(CATORIUM_SOURCE_DIR) / "assets/config", config);
    std::ofstream(config / "planets.json") << "{\"planets\": 12}";
    EXPECT_EQ(Run("simulate --days 0.5 --no-progress --config '" + config.string() + "' --out '" +
                      (dir_ / "o").string() + "'",
                  &err),
              2);
    EXPECT_NE(err.find("planets.json"), std::string::npos) << err;
}

// The first session of the casual player (12 minutes at 9:00; the next one is after noon).
const char* kFirstSession = "simulate --days 0.45 --profile casual --seed 7 --no-progress";

TEST_F(SimulateTest, TheSameSeedGivesTheSameTimelineByteForByte) {
    ASSERT_EQ(Run(std::string(kFirstSession) + " --out '" + (dir_ / "a").string() + "'"), 0);
    ASSERT_EQ(Run(std::string(kFirstSession) + " --out '" + (dir_ / "b").string() + "'"), 0);
    for (const char* f : {"timeline.csv", "actions.txt", "summary.txt"}) {
        EXPECT_FALSE(Read(dir_ / "a" / f).empty()) << f;
        EXPECT_EQ(Read(dir_ / "a" / f), Read(dir_ / "b" / f)) << f;
    }
}

// How long the network takes must not show in the run. At one second a frame every frame
// crosses a second of the clock, so a free booster or a mission started by a click records a
// different start whenever its answer is read a frame late.
TEST_F(SimulateTest, ASlowTimeAnswerPlaysTheSameGameAsAQuickOne) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    const std::string assets = std::string(CATORIUM_SOURCE_DIR) + "/assets";
    std::string error;
    auto profiles = app::PlayerProfile::LoadAll(assets + "/sim/profiles.json", &error);
    auto controls = app::SimControls::Load(assets + "/sim/profiles.json", &error);
    ASSERT_TRUE(profiles && controls) << error;
    const auto engaged = std::find_if(profiles->begin(), profiles->end(), [](const auto& p) { return p.name == "engaged"; });
    ASSERT_NE(engaged, profiles->end());
    app::SimOptions o;
    o.days = 0.4;  // the first two sessions
    o.seed = 1;
    o.step = 1;
    o.assetsDir = assets;
    o.progress = false;

    struct Played {
        std::string csv, actions;
        nlohmann::json model;
    };
    auto play = [&](double delay) {
        app::Simulator sim(o, *engaged, *controls);
        sim.SetTimeAnswerDelay(delay);
        app::SimTimeline timeline;
        std::string why;
        EXPECT_EQ(sim.Play("", (dir_ / "data").string(), timeline, &why), 0) << why;
        Played p{timeline.Csv(), "", sim.finalModel()};
        for (const auto& line : sim.transcript()) p.actions += line + "\n";
        return p;
    };
    auto starts = [](const Played& p) {
        std::string out;
        for (const char* list : {"boosterModels", "missionModels"})
            for (const auto& m : p.model[list]) out += m.value("beginTime", "") + "|";
        return out;
    };
    const Played quick = play(0);
    const Played slow = play(0.02);
    // The run must have waited on the time mid-session, or it shows nothing.
    ASSERT_NE(starts(quick).find("GMT"), std::string::npos) << "no booster or mission was started";
    EXPECT_EQ(starts(quick), starts(slow));
    EXPECT_EQ(FirstDifference(quick.csv, slow.csv), "") << "timeline.csv";
    EXPECT_EQ(FirstDifference(quick.actions, slow.actions), "") << "actions.txt";
    EXPECT_TRUE(quick.model == slow.model) << "the final model";
}

// The engaged player's first two sessions, played through clicks alone: it must spend on the
// shops it prefers, and on the map once the button shows.
TEST_F(SimulateTest, TheEngagedPlayerBuysCatsAndUpgradesInItsFirstHours) {
    const fs::path out = dir_ / "out";
    ASSERT_EQ(Run("simulate --days 0.4 --profile engaged --seed 3 --no-progress --out '" + out.string() + "'"), 0);
    const std::string actions = Read(out / "actions.txt");
    EXPECT_NE(actions.find("\nclick ShopCoin"), std::string::npos);
    EXPECT_NE(actions.find("\nclick UpgradeBuy"), std::string::npos);
    const nlohmann::json model = nlohmann::json::parse(Read(out / "model.json"));
    int bought = 0, levels = 0;
    for (const auto& room : model["planetModels"][0]["roomModels"])
        for (const auto& kind : room["animalModels"]) bought += kind["purchaseCountCoins"].get<int>();
    for (const auto& u : model["planetModels"][0]["upgradeModels"]) levels += u["level"].get<int>();
    EXPECT_GT(bought, 0);
    EXPECT_GT(levels, 0);
    const std::string summary = Read(out / "summary.txt");
    EXPECT_NE(summary.find("upgrades button shown"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Kinds discovered: planet 1"), std::string::npos) << summary;
}

// The simulator answers every trusted-time request before its clock moves on, where a script
// run gets its answer some frames later: the replay agrees while nothing the player does
// waits on the time, which holds for the first minutes of a new game (no rating prompt yet).
TEST_F(SimulateTest, ThePlayersTranscriptReplayedByHandPlaysTheSameGame) {
    const fs::path assets = dir_ / "assets";
    fs::copy(fs::path(CATORIUM_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    nlohmann::json profiles = nlohmann::json::parse(Read(assets / "sim/profiles.json"));
    for (auto& p : profiles["profiles"]) p["firstSessionMinutes"] = 4;
    std::ofstream(assets / "sim/profiles.json") << profiles.dump(2);

    const fs::path out = dir_ / "sim";
    ASSERT_EQ(Run(std::string(kFirstSession) + " --assets '" + assets.string() + "' --out '" + out.string() + "'"), 0);
    const std::string actions = Read(out / "actions.txt");
    ASSERT_NE(actions.find("tap"), std::string::npos) << "the player did something";

    // The same clock for the replay: the session's first moment, as the simulator starts it.
    app::TimeServer clock;
    ASSERT_TRUE(clock.Start());
    clock.SetUnixTime(app::Simulator::kEpoch + 9 * 3600);
    const fs::path script = dir_ / "replay.txt";
    const fs::path dump = dir_ / "replay.json";
    std::ofstream(script) << actions << "dump " << dump.string() << "\n";
    std::string err;
    ASSERT_EQ(Run("--headless --seed 7 --fixed-dt 0.1 --system-lang en --assets '" + assets.string() +
                      "' --data-dir '" + (dir_ / "data").string() + "' --time-url " + clock.url() + " --ads '" +
                      app::Simulator::kAds + "' --script '" + script.string() + "'",
                  &err),
              0)
        << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    nlohmann::json replayed = nlohmann::json::parse(Read(dump))["model"];
    nlohmann::json simulated = nlohmann::json::parse(Read(out / "model.json"));
    // The clock of the replay stood still; everything else must agree.
    replayed.erase("lastLoginTime");
    simulated.erase("lastLoginTime");
    EXPECT_EQ(replayed, simulated);
}

}  // namespace
