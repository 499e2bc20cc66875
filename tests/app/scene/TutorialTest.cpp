// A new player's first minutes in the game's own scene, driven as a script drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/field/BoxView.h"
#include "game/field/SimpleAnimalView.h"
#include "game/tutorial/TutorialHand.h"

namespace {

namespace fs = std::filesystem;

class FirstLaunch : public ::testing::Test {
protected:
    // The demo save with the first planet's count of discoveries changed.
    void LaunchWithDiscoveries(int count) {
        Launch(true);
        // The game must be gone before the file is edited, so that it cannot write over the change
        // or hold on to the old values.
        game_.reset();
        nlohmann::json save = nlohmann::json::parse(std::ifstream(dir_ / "Data.dat"));
        save["planetModels"][0]["mergeCount"] = count;
        // The stream closes at the end of this statement, so the next start reads a complete file.
        std::ofstream(dir_ / "Data.dat") << save.dump();
        Start();
    }
    void Launch(bool returning) {
        engine::Log::SetEcho(false);
        dir_ = fs::temp_directory_path() / ("catorium-tutorial-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (returning)
            fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
        Start();
    }
    void Start() {
        app::Options o;
        o.headless = true;
        o.dataDir = dir_.string();
        o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        o.seedGiven = true;
        o.seed = 5;
        game_ = std::make_unique<app::App>(o);
        ASSERT_EQ(game_->SetUp(), 0);
        Frames(2);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }

    // Runs one script line to its end; the error text, empty on success.
    std::string Do(const std::string& text) {
        auto line = app::ScriptCommands::Tokenize(text, 1);
        if (!line) return "not a command";
        app::CommandResult r = game_->commands().Run(*line);
        if (!r.error.empty() || !r.action) return r.error;
        for (int guard = 0; guard < 100000; ++guard) {
            if (r.action->Step()) return r.action->failure();
            game_->Step();
        }
        return "never finished";
    }
    // What stands before the tutorial on a first launch without a network: the privacy notice
    // and the no-internet message. A player answers them; so does the test.
    void AnswerNotices() {
        // The time request fails a little later than it starts.
        for (int round = 0; round < 120; ++round) {
            // One answer a round: the notice on top goes away over some frames, and a click
            // meanwhile would land on it.
            const nlohmann::json windows = game_->Dump()["windows"];
            for (const auto& w : windows) {
                if (w == "PrivacyWindow") {
                    ASSERT_EQ(Do("click AcceptButton"), "");
                    break;
                }
                if (w == "NoInternetWindow" && Do("click OkButton").empty()) break;
            }
            Frames(1);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game_->Step();
    }
    bool Open(const std::string& window) {
        const nlohmann::json dump = game_->Dump();
        for (const auto& w : dump["windows"])
            if (w == window) return true;
        return false;
    }
    std::string Phase() { return game_->Dump()["tutorial"].get<std::string>(); }
    nlohmann::json Room0() { return game_->Dump()["field"]["rooms"][0]; }
    game::TutorialHand* Hand() {
        engine::Node* n = game_->scene().root().Find("TutorialHand");
        return n && !n->isDestroyed() ? n->GetComponent<game::TutorialHand>() : nullptr;
    }
    engine::Vec2 HandAt() { return Hand()->WorldPosition().xy(); }
    template <class T>
    std::vector<T*> Active() {
        std::vector<T*> out;
        for (T* t : game_->scene().FindObjectsOfType<T>())
            if (t->node()->activeInHierarchy()) out.push_back(t);
        return out;
    }
    bool Saved() { return fs::exists(dir_ / "Data.dat"); }
    game::GameManager& Manager() { return *game_->scene().FindObjectOfType<game::GameManager>(); }

    fs::path dir_;
    std::unique_ptr<app::App> game_;
};

TEST_F(FirstLaunch, BoxesMergeAndShopEndTheTutorialAndOnlyThenTheGameSaves) {
    Launch(false);
    AnswerNotices();
    ASSERT_EQ(Phase(), "first box");
    ASSERT_NE(Hand(), nullptr);
    ASSERT_EQ(Active<game::BoxView>().size(), 1u);
    // It follows the box as it flies in, and stays on it.
    Frames(60);
    EXPECT_EQ(HandAt(), Active<game::BoxView>()[0]->node()->position().xy());

    // However long the player waits, only the tutorial's box is there.
    ASSERT_EQ(Do("wait 120"), "");
    EXPECT_EQ(Room0()["boxes"].size(), 1u);
    ASSERT_EQ(Do("focus lost"), "");
    EXPECT_FALSE(Saved());
    ASSERT_EQ(Do("focus gained"), "");
    AnswerNotices();

    ASSERT_EQ(Do("tap-box 0 0"), "");
    EXPECT_EQ(Phase(), "second box");
    ASSERT_EQ(Active<game::BoxView>().size(), 1u);
    Frames(60);
    EXPECT_EQ(HandAt(), Active<game::BoxView>()[0]->node()->position().xy());

    ASSERT_EQ(Do("tap-box 0 0"), "");
    EXPECT_EQ(Phase(), "merge");
    auto cats = Active<game::SimpleAnimalView>();
    ASSERT_EQ(cats.size(), 2u);
    // Shown steadily now, starting from one cat and sliding to the other.
    EXPECT_EQ(HandAt(), cats[0]->node()->position().xy());
    const float gap = engine::Vec2::Distance(cats[0]->node()->position().xy(), cats[1]->node()->position().xy());
    Frames(3);
    EXPECT_NEAR(engine::Vec2::Distance(HandAt(), cats[1]->node()->position().xy()), std::max(0.f, gap - 3 * 5.f / 60),
                0.3f);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        EXPECT_TRUE(Hand()->node()->FindPath("TutorialHandPicture")->activeSelf());
    }

    ASSERT_EQ(Do("drag-cat 0 0 1"), "");
    EXPECT_EQ(Manager().GetCurrentPlanet().roomModels[0].animalModels[1].count, 1);
    EXPECT_EQ(Manager().DiscoveredKinds(), 1);
    EXPECT_EQ(Phase(), "merge") << "the second step begins at the next update";
    Frames(1);
    EXPECT_EQ(Phase(), "shop");
    EXPECT_TRUE(Open("NewAnimalWindow"));

    // Anything but the shop leaves the tutorial where it is.
    ASSERT_EQ(Do("click RewardButton"), "");
    ASSERT_EQ(Do("wait 20"), "");
    ASSERT_EQ(Do("focus lost"), "");
    ASSERT_EQ(Do("focus gained"), "");
    AnswerNotices();
    EXPECT_EQ(Phase(), "shop");
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Room0()["boxes"].size(), 0u);

    ASSERT_EQ(Do("click ShopButton"), "");
    EXPECT_TRUE(Open("ShopWindow"));
    Frames(1);
    EXPECT_EQ(Phase(), "done");
    EXPECT_TRUE(Manager().TutorialComplete());
    Frames(1);
    EXPECT_EQ(Hand(), nullptr);
    ASSERT_EQ(Do("focus lost"), "");
    ASSERT_TRUE(Saved());
    ASSERT_EQ(Do("wait 12"), "");
    EXPECT_GE(Room0()["boxes"].size(), 1u);
}

TEST_F(FirstLaunch, AReturningPlayerNeverSeesTheHand) {
    Launch(true);
    EXPECT_EQ(Phase(), "done");
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_EQ(Hand(), nullptr);
    }
    // The demo save may already hold boxes, so the test compares with the number before the wait
    // instead of expecting a fixed one.
    const size_t boxes = Room0()["boxes"].size();
    ASSERT_EQ(Do("wait 11"), "");
    EXPECT_GT(Room0()["boxes"].size(), boxes);
}

TEST_F(FirstLaunch, ABadgeGoesOutWhenItsButtonIsPressed) {
    // With two discoveries in the save, the settings button has just been earned and its badge is
    // lit on launch.
    LaunchWithDiscoveries(2);
    AnswerNotices();
    engine::Node* badge = game_->scene().root().FindPath("Canvas/MainScreen/SafeArea/ButtonsPanel/SettingsButton/Alarm");
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->activeSelf()) << "just earned";
    ASSERT_EQ(Do("click SettingsButton"), "");
    // This reads the badge's own switch, so hiding one of its parents would not be enough to pass.
    EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
