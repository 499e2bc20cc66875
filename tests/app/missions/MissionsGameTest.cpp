// The missions and reminders in the game's own scene, on the demo save, with a time server on
// loopback whose date the test moves.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/AutomationRunner.h"
#include "app/ScriptSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/controllers/MissionController.h"
#include "game/models/MissionModel.h"
#include "game/services/InternetTimeManager.h"
#include "support/LoopbackDateServer.h"

namespace {

namespace fs = std::filesystem;

// The dates step just past each end. One hour from 03:00:00 is 04:00:00, and kAfterEnd is a second
// later; three hours from 04:00:01 is 07:00:01, and kOrdinaryEnd is again a second later.
constexpr const char* kStart = "Thu, 24 Dec 2026 03:00:00 GMT";
// The simple mission lasts an hour in the shipped configuration.
constexpr const char* kAfterEnd = "Thu, 24 Dec 2026 04:00:01 GMT";
// The ordinary one, three hours from kAfterEnd.
constexpr const char* kOrdinaryEnd = "Thu, 24 Dec 2026 07:00:02 GMT";

using DateServer = testsupport::LoopbackDateServer;

// The data directory and the time server last for the whole test while the game in between can be
// replaced, so a second Launch is a restart on the same save and the same server date.
class MissionsGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir_ = fs::temp_directory_path() / ("catorium-missions-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The game plays on a copy, so what it saves never reaches the fixture.
        fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    void Launch(std::string openParam = {}) {
        // The old game must be gone before a new one opens the same directory.
        game_.reset();
        app::Options o;
        o.headless = true;
        o.dataDir = dir_.string();
        o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        o.seedGiven = true;
        o.seed = 3;
        o.timeUrl = server_.url();
        o.openParam = std::move(openParam);
        game_ = std::make_unique<app::App>(o);
        ASSERT_EQ(game_->SetUp(), 0);
        Settle();
    }
    // Frames until every time request is answered and its effects have run.
    void Settle() {
        // Looked up on each call, because Launch replaces the scene.
        auto* time = game_->scene().FindObjectOfType<game::InternetTimeManager>();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // A frame runs before the counter is first read, since a request may only be sent during
        // one. The pause lets the reply arrive, and the deadline turns a lost reply into a failure
        // at the assert below instead of a hang.
        do {
            game_->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (time->requestsInFlight() > 0 && std::chrono::steady_clock::now() < deadline);
        for (int i = 0; i < 5; ++i) game_->Step();
        ASSERT_EQ(time->requestsInFlight(), 0);
    }
    // Calls the button directly, not through the pointer, so where it stands or what covers it
    // plays no part.
    void Press(const char* name) {
        engine::Node* node = game_->scene().root().Find(name);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<engine::Button>()->Press();
    }
    // Leaving and coming back is how a test gets the game to notice a date it has moved on the
    // server.
    void Refocus() {
        game_->scene().SendApplicationFocus(false);
        game_->scene().SendApplicationFocus(true);
        Settle();
    }
    // Looks at the boxes drawn on the field, as the dump lists them, not at missionCount in the
    // box models; the test relies on the two differing until a restart.
    bool HasMissionBoxView() {
        const nlohmann::json dump = game_->Dump();
        for (const auto& room : dump["field"]["rooms"])
            for (const auto& box : room["boxes"])
                if (box["mission"].get<bool>()) return true;
        return false;
    }
    // Don't keep this reference, or one from simple(), across a Launch: it belongs to the game
    // being replaced.
    game::GameManager& gm() { return *game_->scene().FindObjectOfType<game::GameManager>(); }
    game::MissionModel& simple() { return gm().gameModel().missionModels.at(0); }

    fs::path dir_;
    // Declared before game_, so it is destroyed after it and the game never outlives its time
    // source.
    DateServer server_{kStart};
    std::unique_ptr<app::App> game_;
};

TEST_F(MissionsGameTest, SimpleMissionRunsOnServerTimeAndPaysItsRewards) {
    Launch();
    game_->scene().FindObjectOfType<game::MissionController>()->Open();
    Press("MissionStart0");
    Settle();
    ASSERT_TRUE(simple().InWork());
    auto dump = game_->Dump();
    EXPECT_TRUE(dump["missions"]["running"].get<bool>());
    EXPECT_EQ(dump["missions"]["buttonText"], "01:00:00");

    // Leaving schedules the reminder for the time left; it carries the missions screen.
    gm().SetNotification(true);
    game_->Hide();
    auto reminders = game_->Dump()["notifications"];
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0]["id"], 11);
    EXPECT_NEAR(reminders[0]["seconds"].get<double>(), 3600, 3);
    EXPECT_EQ(reminders[0]["openParameter"], "missions");
    EXPECT_EQ(reminders[0]["title"], "Mission complete!");

    server_.SetDate(kAfterEnd);
    game_->Show();
    Settle();
    EXPECT_TRUE(game_->Dump()["notifications"].empty()) << "coming back cancels the reminder";
    ASSERT_TRUE(simple().IsReady());
    EXPECT_TRUE(game_->Dump()["missions"]["ready"].get<bool>());

    const double coins = gm().Coins(), gems = gm().Gems();
    double coinReward = 0;
    for (const auto& r : simple().currencyObjects)
        if (r.valueType == game::CurrencyValueType::Coins) coinReward = r.value;
    ASSERT_GT(coinReward, 0);
    Press("GetButton");
    EXPECT_FALSE(simple().InWork());
    EXPECT_NEAR(gm().Coins(), coins + coinReward, 1e-6 * coinReward);
    EXPECT_DOUBLE_EQ(gm().Gems(), gems + 10);

    // The ordinary mission (three hours) also gives a cat box: it waits in its room's box model,
    server_.SetDate(kAfterEnd);
    Press("MissionStart1");
    Settle();
    ASSERT_TRUE(gm().gameModel().missionModels.at(1).InWork());
    server_.SetDate(kOrdinaryEnd);
    Refocus();
    ASSERT_TRUE(gm().gameModel().missionModels.at(1).IsReady());
    Press("GetButton");
    int boxes = 0;
    for (auto& room : gm().GetCurrentPlanet().roomModels)
        for (auto& box : room.boxModels) boxes += box.missionCount;
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(HasMissionBoxView()) << "not on the field until the rooms are built again";
    // and appears when the room views are built again: after a restart.
    game_->scene().SendApplicationFocus(false);
    Launch();
    int saved = 0;
    for (auto& room : gm().GetCurrentPlanet().roomModels)
        for (auto& box : room.boxModels) saved += box.missionCount;
    EXPECT_EQ(saved, 1) << "kept by the save";
    EXPECT_TRUE(HasMissionBoxView());
}

// The second launch, without the parameter, is the control: it shows that the window doesn't open
// by itself and that the request isn't carried over by the save.
TEST_F(MissionsGameTest, MissionReminderOpensTheMissionsScreen) {
    Launch("missions");
    auto windows = game_->Dump()["windows"];
    EXPECT_NE(std::find(windows.begin(), windows.end(), "MissionUI"), windows.end()) << windows.dump();
    Launch();
    windows = game_->Dump()["windows"];
    EXPECT_EQ(std::find(windows.begin(), windows.end(), "MissionUI"), windows.end());
}

}  // namespace

namespace {

// Runs script lines in the launched game as a headless run does, one frame per tick.
std::string RunScript(app::App& game, const std::string& text) {
    app::AutomationRunner runner(app::ScriptSource::FromText(text), game.commands());
    for (int frame = 0; frame < 2000 && runner.Tick(false) == app::AutomationRunner::State::Running; ++frame) {
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return runner.error();
}

}  // namespace

TEST_F(MissionsGameTest, AClickRightAfterOpeningTheScreenPressesTheRowWhereItIsDrawn) {
    Launch();
    // The rows are laid out when the screen opens, not a frame later under the pointer.
    EXPECT_EQ(RunScript(*game_, "open missions\nclick MissionStart0\n"), "");
    Settle();
    EXPECT_TRUE(simple().InWork());
}
