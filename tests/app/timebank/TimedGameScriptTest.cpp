#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "support/LoopbackDateServer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kStart = "Sat, 01 Jan 2022 12:00:00 GMT";
constexpr const char* kThreeHoursOn = "Sat, 01 Jan 2022 15:00:00 GMT";

using DateServer = testsupport::LoopbackDateServer;

class TimedGameScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("catorium-timebank-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers under the same name are cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // The finished-tutorial demo save, with a two-hour piggy bank and gems to spend.
        std::ifstream in(std::string(CATORIUM_SOURCE_DIR) + "/tests/fixtures/saves/demo/Data.dat");
        json save = json::parse(in);
        save["planetModels"][0]["upgradeModels"][1]["level"] = 1;
        // The booster test expects 180 left after buying, a price of 20.
        save["playerModel"]["_gems"] = 200.0;
        save["lastLoginTime"] = kStart;
        std::ofstream(dir_ / "data" / "Data.dat") << save.dump();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game on the script; returns its exit status and keeps the dumps.
    int Run(const std::string& url, const std::string& script, const std::string& extra = {}) {
        fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        // No address: the run is told none, as a plain headless run is.
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + CATORIUM_BINARY +
                          "' --headless --data-dir '" + (dir_ / "data").string() + "'" +
                          (url.empty() ? std::string() : " --time-url '" + url + "'") + " " + extra + " --script '" +
                          file.string() + "' >'" + (dir_ / "out.txt").string() + "' 2>&1";
        int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    json Dump(const std::string& name) {
        std::ifstream in(dir_ / name);
        return json::parse(in, nullptr, false);
    }
    std::string Out() {
        std::ifstream in(dir_ / "out.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string D(const std::string& name) { return (dir_ / name).string(); }
    static json Booster(const json& dump, const std::string& id) {
        for (const json& b : dump["boosters"])
            if (b["id"] == id) return b;
        return {};
    }

    fs::path dir_;
};

TEST_F(TimedGameScriptTest, DoubleCoinBoughtForGemsDoublesTheIncomeAndEndsAfterARestartPastIt) {
    DateServer server{kStart};
    std::string script = "wait-time\n"
                         "dump " + D("before.json") + "\n"
                         "wait 4\n"
                         "dump " + D("plain.json") + "\n"
                         "open boosters\n"
                         "wait 0.5\n"
                         "click BuyButton_DoubleCoin\n"
                         "wait-time\n"
                         "click CloseButton\n"
                         "wait 1\n"
                         "dump " + D("bought.json") + "\n"
                         "wait 4\n"
                         "dump " + D("doubled.json") + "\n";
    ASSERT_EQ(Run(server.url(), script), 0) << Out();
    json before = Dump("before.json"), plain = Dump("plain.json"), bought = Dump("bought.json"),
         doubled = Dump("doubled.json");
    ASSERT_FALSE(doubled.is_discarded()) << Out();
    const double perSec = before["coinsPerSec"];
    ASSERT_GT(perSec, 0);
    auto coins = [](const json& d) { return d["model"]["playerModel"]["_coins"].get<double>(); };
    const double plainGain = coins(plain) - coins(before), doubledGain = coins(doubled) - coins(bought);
    EXPECT_NEAR(plainGain, 4 * perSec, perSec * 1.01);
    EXPECT_NEAR(doubledGain, 8 * perSec, perSec * 2.01);
    EXPECT_DOUBLE_EQ(bought["model"]["playerModel"]["_gems"].get<double>(), 180) << Out();
    EXPECT_EQ(Booster(bought, "DoubleCoin")["inWork"], true);
    EXPECT_EQ(Booster(bought, "DoubleCoin")["isActive"], true);
    EXPECT_EQ(Booster(bought, "DoubleCoin")["beginTime"], kStart);
    EXPECT_EQ(Booster(bought, "DoubleCoin")["labelShown"], true);

    // Back three hours after the purchase by the server's clock: the booster (an hour long in
    // the shipped data) is over at once, and the bank offers its full two hours.
    server.SetDate(kThreeHoursOn);
    script = "wait-time\n"
             "dump " + D("back.json") + "\n"
             "wait 5.5\n"
             "dump " + D("offer.json") + "\n";
    ASSERT_EQ(Run(server.url(), script), 0) << Out();
    json back = Dump("back.json"), offer = Dump("offer.json");
    ASSERT_FALSE(offer.is_discarded()) << Out();
    EXPECT_EQ(Booster(back, "DoubleCoin")["inWork"], false);
    EXPECT_EQ(Booster(back, "DoubleCoin")["labelShown"], false);
    // The first run's play (at least the 9.5 s of its waits, less a second for the whole
    // seconds of a web date) was stored as it quit, so it is not paid again as time away.
    const float away = back["piggyBank"]["spendTime"].get<float>();
    EXPECT_LT(away, 10800 - 8.5f);
    EXPECT_GT(away, 10800 - 60);
    EXPECT_DOUBLE_EQ(back["piggyBank"]["rewardCoins"].get<double>(), back["coinsPerSec"].get<double>() * 7200);
    EXPECT_EQ(back["model"]["lastLoginTime"], kThreeHoursOn);
    const auto& windows = offer["windows"];
    EXPECT_NE(std::find(windows.begin(), windows.end(), "PiggyBankWindow"), windows.end()) << windows;
}

TEST_F(TimedGameScriptTest, UnreachableTimeSourceShowsTheNoInternetWindowOnce) {
    // The server lives only inside the inner block, which leaves a well-formed address with nobody
    // behind it.
    std::string url;
    {
        DateServer gone{kStart};
        url = gone.url();
    }
    // One check fails at the start and another after the focus returns, so two failures are
    // counted while a single window stays open.
    std::string script = "wait-time\n"
                         "focus lost\n"
                         "focus gained\n"
                         "wait-time\n"
                         "dump " + D("down.json") + "\n";
    ASSERT_EQ(Run(url, script), 0) << Out();
    json down = Dump("down.json");
    ASSERT_FALSE(down.is_discarded()) << Out();
    EXPECT_EQ(down["trustedTime"]["failedChecks"], 2);
    EXPECT_EQ(std::count(down["windows"].begin(), down["windows"].end(), "NoInternetWindow"), 1) << down["windows"];
    // Without an answer the saved login time must stay as it was.
    EXPECT_EQ(down["model"]["lastLoginTime"], kStart);
}

// A headless run told no address asks nobody: every check fails at once as without a
// network. Its clock runs on from the saved last visit with the game's time, which follows
// --fixed-dt.
TEST_F(TimedGameScriptTest, WithoutAnAddressNoRequestAndTheClockFollowsTheFixedStep) {
    std::string script = "wait-time\n"
                         "frames 120\n"
                         "dump " + D("offline.json") + "\n";
    ASSERT_EQ(Run("", script, "--fixed-dt 0.5"), 0) << Out();
    json offline = Dump("offline.json");
    ASSERT_FALSE(offline.is_discarded()) << Out();
    EXPECT_EQ(offline["trustedTime"]["url"], "");
    EXPECT_EQ(offline["trustedTime"]["failedChecks"], 1);
    EXPECT_EQ(offline["trustedTime"]["lastError"], "no allowed time source");
    EXPECT_EQ(offline["trustedTime"]["trusted"], false);
    const double played = offline["time"].get<double>();
    EXPECT_GE(played, 60);
    // kStart is 12:00:00; the frames of wait-time come on top of the 120 half seconds.
    const std::string now = offline["trustedTime"]["now"];
    EXPECT_EQ(now.substr(0, 20), "Sat, 01 Jan 2022 12:");
    const int seconds = std::stoi(now.substr(20, 2)) * 60 + std::stoi(now.substr(23, 2));
    EXPECT_NEAR(seconds, played, 1);
}

}  // namespace
