// Whole-game runs of the ads through the command line: the house-ad clients, the mediation and
// the offers, as a player would meet them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr const char* kDate = "Sun, 06 Nov 2022 08:49:37 GMT";

// The trusted time on loopback, so that no run waits for the network or meets the
// no-internet window.
class TimeServer {
public:
    // The port is bound before the thread starts, so url() has its number at once. The constructor
    // returns only when the server is running, so the first request of a game finds it listening
    // and stop() in the destructor has a running server to end.
    TimeServer() {
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_content("ok", "text/plain");
        });
        // The system picks a free port, so test processes running side by side do not compete for
        // one.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes listen_after_bind() return, which lets join() finish. The join is needed
    // because destroying a thread that is still joinable terminates the process.
    ~TimeServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Each test plays the real binary as a child process on its own copy of the demo save. The script
// writes dumps of the game's state into dir_, and the test reads them after the process has ended,
// so every comparison is between moments of the script and not with the running game.
class AdsScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep parallel tests apart; the removal below clears
        // what a killed run with the same name may have left.
        dir_ = fs::temp_directory_path() / ("catorium-ads-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the script headless on the demo save; returns the exit status, keeps stderr.
    int Run(const std::string& script, const std::string& extra = {}) {
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the game starts.
        std::ofstream(dir_ / "s.txt") << script;
        // Paths are in single quotes for the shell, while `extra` goes in bare so that it can hold
        // several words, as in "--ads off".
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + CATORIUM_BINARY +
                          "' --headless --data-dir '" + dir_.string() + "' --script '" + (dir_ / "s.txt").string() +
                          "' --time-url '" + time_.url() + "' " + extra + " > /dev/null 2>'" + (dir_ / "err.txt").string() + "'";
        // system() gives a wait status, which has to be unpacked. Whatever is not a normal exit
        // becomes -1 below, a value no exit status can have.
        int raw = std::system(cmd.c_str());
        std::ifstream in(dir_ / "err.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        err_ = ss.str();
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // Parses without exceptions: a missing or broken dump gives a discarded value, so the tests
    // assert the exit status of Run before they read one.
    nlohmann::json Dump(const std::string& name) {
        std::ifstream in(dir_ / name);
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::string DumpPath(const std::string& name) const { return (dir_ / name).string(); }
    double Gems(const nlohmann::json& dump) { return dump["model"]["playerModel"]["_gems"].get<double>(); }

    TimeServer time_;
    fs::path dir_;
    // Holds the messages of the latest Run only; a second Run in the same test replaces them.
    std::string err_;
};

// Opens the gem offer and starts its video.
std::string StartGemVideo() { return "wait-time 10\nwait 1\nclick FreeMoneyButton\nframes 2\nclick GetButton\nframes 2\n"; }

// One run plays two videos. The first is claimed after 6 seconds and adds 3 gems; the second is
// closed after 2. The last count is compared with the one after the first video, not with the
// start, so a payment for the closed one would show.
TEST_F(AdsScript, AGemVideoWatchedToItsEndPaysAndOneClosedEarlyPaysNothing) {
    const std::string script = "dump " + DumpPath("before.json") + "\n" + StartGemVideo() + "dump " + DumpPath("up.json") +
                               "\nwait 6\nclick HouseAdWatch\nframes 3\ndump " + DumpPath("watched.json") + "\n" +
                               StartGemVideo() + "wait 2\nclick HouseAdClose\nframes 3\ndump " + DumpPath("closed.json") + "\n";
    ASSERT_EQ(Run(script), 0) << err_;
    auto before = Dump("before.json"), up = Dump("up.json"), watched = Dump("watched.json"), closed = Dump("closed.json");
    EXPECT_EQ(up["ads"]["onScreen"]["format"], "rewarded");
    EXPECT_EQ(up["ads"]["onScreen"]["network"], "AdMob");
    EXPECT_EQ(Gems(watched), Gems(before) + 3);
    EXPECT_FALSE(watched["ads"].contains("onScreen"));
    EXPECT_EQ(Gems(closed), Gems(watched)) << "a video given up pays nothing";
}

// The failure is set for the whole run, so Yandex has to appear in three places: the video on
// screen, the rewarded ad reported after it, and the banner. The reward is the same 3 gems.
TEST_F(AdsScript, WithAdMobFailingTheVideoComesFromYandexAndStillPays) {
    const std::string script = "dump " + DumpPath("before.json") + "\n" + StartGemVideo() + "dump " + DumpPath("up.json") +
                               "\nwait 6\nclick HouseAdWatch\nframes 3\ndump " + DumpPath("after.json") + "\n";
    ASSERT_EQ(Run(script, "--ads admob.fill=no"), 0) << err_;
    auto before = Dump("before.json"), up = Dump("up.json"), after = Dump("after.json");
    EXPECT_EQ(up["ads"]["onScreen"]["network"], "Yandex");
    EXPECT_EQ(after["ads"]["rewarded"]["network"], "Yandex");
    EXPECT_EQ(after["ads"]["banner"]["network"], "Yandex");
    EXPECT_EQ(Gems(after), Gems(before) + 3);
}

// Both runs use the same directory, and the second overwrites the script and the messages of the
// first.
TEST_F(AdsScript, WithNoAdNetworkThereIsNoOfferAndNoBanner) {
    ASSERT_EQ(Run("wait 1\ndump " + DumpPath("d.json") + "\n", "--ads off"), 0) << err_;
    auto d = Dump("d.json");
    EXPECT_FALSE(d["ads"]["rewarded"]["loaded"].get<bool>());
    EXPECT_FALSE(d["ads"]["banner"]["onScreen"].get<bool>());
    for (auto& node : d["scene"]) {
        EXPECT_NE(node["name"], "FreeMoneyButton");
        EXPECT_NE(node["name"], "HouseBanner");
    }
    // Clicking an offer that is not there is a script error, not a crash.
    EXPECT_EQ(Run("wait 1\nclick FreeMoneyButton\n", "--ads off"), 2);
}

// The wait-time after GetButton lets the time arrive before the video is looked for. The start
// must equal the server's date of 1994, which the machine's own clock would not give.
TEST_F(AdsScript, TheFreeBoosterRunsFromTheTimeFetchedBeforeItsVideo) {
    const std::string script = "wait-time 10\nwait 1\nclick FreeBoosterButton\nframes 2\nclick GetButton\nwait-time 10\n"
                               "frames 2\ndump " + DumpPath("up.json") + "\nwait 6\nclick HouseAdWatch\nframes 3\ndump " +
                               DumpPath("after.json") + "\n";
    ASSERT_EQ(Run(script), 0) << err_;
    auto up = Dump("up.json"), after = Dump("after.json");
    EXPECT_EQ(up["ads"]["onScreen"]["format"], "rewarded");
    const auto& booster = after["model"]["boosterModels"][0];
    EXPECT_TRUE(booster["inWork"].get<bool>());
    EXPECT_EQ(booster["beginTime"], kDate);
    for (auto& node : after["scene"]) EXPECT_NE(node["name"], "FreeBoosterButton") << "not offered while it runs";
}

// The shop is opened about 60 seconds into the run and again after 62 more, at about 122, so the
// two visits lie on either side of the delay. The late dump is taken two frames after the click,
// before the close button is due; the 4 seconds that follow let it appear.
TEST_F(AdsScript, TheShopAfterTheDelayComesWithAnInterstitialAndBeforeItWithout) {
    const std::string script = "wait-time 10\nwait 60\nclick ShopButton\nframes 2\ndump " + DumpPath("early.json") +
                               "\nclick CloseButton\nwait 62\nclick ShopButton\nframes 2\ndump " + DumpPath("late.json") +
                               "\nwait 4\nclick HouseAdClose\nframes 3\ndump " + DumpPath("closed.json") + "\n";
    ASSERT_EQ(Run(script), 0) << err_;
    auto early = Dump("early.json"), late = Dump("late.json"), closed = Dump("closed.json");
    EXPECT_FALSE(early["ads"].contains("onScreen"));
    EXPECT_EQ(late["ads"]["onScreen"]["format"], "interstitial");
    for (auto& node : late["scene"]) EXPECT_NE(node["name"], "HouseAdClose") << "an interstitial can be closed only after its wait";
    EXPECT_FALSE(closed["ads"].contains("onScreen"));
    EXPECT_EQ(closed["windows"], nlohmann::json::array({"ShopWindow"})) << "the shop is under the interstitial";
    EXPECT_TRUE(closed["ads"]["interstitial"]["loaded"].get<bool>()) << "the next one is loaded after the close";
}

TEST_F(AdsScript, TheShopsFreeBoxVideoDropsItsBoxEvenIntoAFullRoom) {
    // Sixteen cats in the first room: full.
    {
        // The save is parsed whole before the same path is opened for writing, since opening it
        // empties the file.
        std::ifstream in(dir_ / "Data.dat");
        nlohmann::json save = nlohmann::json::parse(in);
        auto& kinds = save["planetModels"][0]["roomModels"][0]["animalModels"];
        // One count for each of the first six kinds: 6 + 3 + 2 + 2 + 2 + 1 = 16.
        const int counts[] = {6, 3, 2, 2, 2, 1};
        for (int k = 0; k < 6; ++k) kinds[k]["count"] = counts[k];
        std::ofstream(dir_ / "Data.dat") << save.dump();
    }
    const std::string script = "wait-time 10\nwait 1\nclick ShopButton\nframes 3\nclick ShopFree2\nframes 2\nwait 6\n"
                               "click HouseAdWatch\nframes 3\ndump " + DumpPath("after.json") + "\n";
    ASSERT_EQ(Run(script), 0) << err_;
    auto after = Dump("after.json");
    // Boxes are counted in a list of their own beside the cats', so the dropped one shows here
    // although the room has no place for another cat.
    EXPECT_EQ(after["model"]["planetModels"][0]["roomModels"][0]["boxModels"][2]["count"], 1);
}

TEST_F(AdsScript, ThePiggyBanksDoublingVideoDoublesTheOfferWhenTheGameComesBack) {
    // The piggy bank open, and the last visit two hours before the time server's answer.
    {
        std::ifstream in(dir_ / "Data.dat");
        nlohmann::json save = nlohmann::json::parse(in);
        save["planetModels"][0]["upgradeModels"][1]["level"] = 1;
        save["planetModels"][0]["upgradeModels"][1]["isAvailable"] = true;
        save["lastLoginTime"] = "Sun, 06 Nov 2022 06:49:37 GMT";
        std::ofstream(dir_ / "Data.dat") << save.dump();
    }
    const std::string script = "wait-time 10\nwait 6\ndump " + DumpPath("offered.json") +
                               "\nclick PiggyDoubleButton\nframes 2\nwait 6\nclick HouseAdWatch\nframes 2\nwait-time 10\n"
                               "frames 3\ndump " + DumpPath("doubled.json") + "\n";
    ASSERT_EQ(Run(script), 0) << err_;
    auto offered = Dump("offered.json"), doubled = Dump("doubled.json");
    const double coins = offered["piggyBank"]["rewardCoins"].get<double>();
    ASSERT_GT(coins, 0);
    EXPECT_EQ(doubled["piggyBank"]["rewardCoins"].get<double>(), 2 * coins);
    EXPECT_FALSE(doubled["piggyBank"]["isVideoReward"].get<bool>());
}

// Script errors give status 2 as well, so the message is checked too, to show that the refusal was
// about this item.
TEST_F(AdsScript, ABadAdsSpecIsACommandLineErrorNamingTheItem) {
    EXPECT_EQ(Run("wait 1\n", "--ads admob.fill=perhaps"), 2);
    EXPECT_NE(err_.find("admob.fill=perhaps"), std::string::npos) << err_;
}

}  // namespace
