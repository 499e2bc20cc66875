// The game in a desktop window: leaving and coming back, keys, resizing, wheel and touch.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/controllers/SpaceController.h"
#include "game/field/AnimalView.h"
#include "game/field/RoomView.h"
#include "game/ui/ads/HouseAdView.h"
#include "game/GameManager.h"
#include "game/controllers/AnimalShopController.h"
#include "game/controllers/BoostersController.h"
#include "game/data/AnimalData.h"
#include "game/models/AnimalModel.h"
#include "game/ui/boosters/ExchangeCell.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/RewardEffect.h"
#include "game/ui/controls/UIObject.h"
#include "game/ui/shop/ShopCellView.h"
#include "support/LoopbackDateServer.h"

namespace {

namespace fs = std::filesystem;

// Hears what the scene tells every component about the application.
class Probe : public engine::Component {
public:
    std::vector<std::string> heard;
    void OnApplicationFocus(bool has) override { heard.push_back(has ? "focus" : "unfocus"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    std::string typeName() const override { return "Probe"; }
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir_ = fs::temp_directory_path() / ("catorium-desktop-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        game_ = Start(dir_, 540, 960);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    static std::unique_ptr<app::App> Start(const fs::path& dir, int w, int h, const std::string& ads = "") {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir / "Data.dat");
        app::Options o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.dataDir = dir.string();
        o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        o.seedGiven = true;
        o.seed = 3;
        // No banner: it would lift the bottom row at a moment of its own.
        o.ads = ads;
        static testsupport::LoopbackDateServer server("Mon, 04 Jan 2027 12:00:00 GMT");
        o.timeUrl = server.url();
        auto game = std::make_unique<app::App>(o);
        EXPECT_EQ(game->SetUp(), 0);
        for (int i = 0; i < 10; ++i) game->Step();
        EXPECT_TRUE(game->Dump()["windows"].empty());
        return game;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) game_->Step();
    }
    void Run(const std::string& text) {
        auto line = app::ScriptCommands::Tokenize(text, 1);
        ASSERT_TRUE(line);
        ASSERT_FALSE(game_->commands().Parse(*line));
        auto r = game_->commands().Run(*line);
        ASSERT_TRUE(r.error.empty()) << r.error;
        Steps(3);
    }
    std::vector<std::string> Windows() { return game_->Dump()["windows"].get<std::vector<std::string>>(); }
    engine::PointerInput& input() { return game_->scene().Provide<engine::PointerInput>(); }
    fs::path dir_;
    std::unique_ptr<app::App> game_;
};

TEST_F(DesktopTest, HidingLeavesAsAPhoneDoesAndHoldsTheMusicUntilShown) {
    auto* probe = game_->scene().root().AddChild("Probe")->AddComponent<Probe>();
    ASSERT_TRUE(game_->Dump()["music"]["playing"].get<bool>());
    game_->Hide();
    game_->Hide();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"unfocus", "pause"}));
    auto dump = game_->Dump();
    EXPECT_FALSE(dump["music"]["playing"].get<bool>());
    EXPECT_TRUE(dump["window"]["hidden"].get<bool>());
    // A focus change while hidden is the window manager's: the game is already away.
    game_->SetFocus(false);
    game_->Show();
    game_->Show();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
    EXPECT_TRUE(game_->Dump()["music"]["playing"].get<bool>());
}

TEST_F(DesktopTest, AnUnfocusedWindowRunsSlowerUnlessThePointerMovesOverIt) {
    EXPECT_EQ(game_->FrameRateNow(100), 60);
    game_->SetFocus(false);
    EXPECT_EQ(game_->FrameRateNow(100), app::App::kUnfocusedFrameRate);
    EXPECT_EQ(game_->FrameRateNow(0.1), 60) << "a hover keeps the full rate";
    game_->SetFocus(true);
    EXPECT_EQ(game_->FrameRateNow(100), 60);
}

TEST_F(DesktopTest, BackClosesTheWindowOnTopThroughItsOwnCloseControl) {
    EXPECT_FALSE(game_->Back()) << "the main screen alone: nothing to close";

    Run("open shop");
    ASSERT_EQ(Windows(), std::vector<std::string>{"ShopWindow"});
    EXPECT_TRUE(game_->Back());
    Steps(2);
    EXPECT_TRUE(Windows().empty());

    // A prompt that wants an answer keeps Back from the window below it.
    Run("open settings");
    Run("open rating");
    EXPECT_FALSE(game_->Back());
    EXPECT_EQ(Windows().size(), 2u);
    Run("close rating");
    EXPECT_TRUE(game_->Back());
    Steps(2);
    EXPECT_TRUE(Windows().empty());

    // The map's own close puts the level label back, so Back must have gone through it.
    auto* space = game_->scene().FindObjectOfType<game::SpaceController>();
    ASSERT_TRUE(space && space->planetLevelLabel);
    const std::string level = space->planetLevelLabel->text;
    space->Show();
    Steps(3);
    ASSERT_EQ(std::string(space->planetLevelLabel->text), "?");
    EXPECT_TRUE(game_->Back());
    Steps(3);
    EXPECT_EQ(std::string(space->planetLevelLabel->text), level);
}

TEST_F(DesktopTest, BackClosesAHouseAdOnlyOnceItsCloseIsAllowed) {
    auto* ads = game_->scene().FindObjectOfType<game::HouseAdView>();
    ASSERT_TRUE(ads);
    bool closed = false;
    engine::ads::HouseAdPresenter::FullScreen ad;
    ad.network = "AdMob";
    ad.seconds = 0.5f;
    ad.onClosed = [&closed] { closed = true; };
    ads->Present(ad);
    Steps(2);
    EXPECT_FALSE(game_->Back());
    EXPECT_TRUE(ads->state().fullScreen);
    Steps(40);
    EXPECT_TRUE(game_->Back());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads->state().fullScreen);
}

TEST_F(DesktopTest, ResizingMeasuresTheWalkingAreasAgainAtOnce) {
    auto areas = [](app::App& game) {
        std::vector<std::vector<float>> out;
        for (auto* room : game.scene().FindObjectsOfType<game::RoomView>())
            out.push_back({room->bounds.X(), room->bounds.Y(), room->bounds.Width(), room->bounds.Height()});
        return out;
    };
    std::vector<std::vector<float>> before, after;
    fs::path fresh = dir_.string() + "-fresh";
    game_.reset();
    game_ = Start(dir_, 540, 960, "off");
    before = areas(*game_);
    // A 3:4 window: its rooms are wider (a landscape one keeps the portrait's whole room).
    game_->Resize(720, 960);
    Steps(2);
    after = areas(*game_);
    auto started = Start(fresh, 720, 960, "off");
    auto expected = areas(*started);
    started.reset();
    fs::remove_all(fresh);
    EXPECT_NE(after, before);
    ASSERT_EQ(after.size(), expected.size());
    for (size_t i = 0; i < after.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(after[i][k], expected[i][k], 1e-3) << "room " << i << " part " << k << " before " << before[i][k];
}

TEST_F(DesktopTest, TheWheelScrollsTheListUnderThePointerOnly) {
    Run("open achievements");
    engine::Node* window = game_->scene().root().Find("AchievementWindow");
    ASSERT_TRUE(window);
    auto* list = window->GetComponentInChildren<engine::ScrollRect>();
    ASSERT_TRUE(list && list->content());
    auto screenOf = [&](engine::Node& n) {
        auto r = n.CanvasRect();
        return input().CanvasToScreen(r.center());
    };
    auto position = [&] { return list->content()->rect().anchoredPosition.y; };
    const float top = position();
    input().Wheel(-3, screenOf(*list->node()));
    Steps(1);
    EXPECT_GT(position(), top) << "towards the user shows the rows below";
    const float scrolled = position();
    engine::Node* title = window->Find("Title");
    ASSERT_TRUE(title);
    input().Wheel(3, screenOf(*title));
    Steps(1);
    EXPECT_EQ(position(), scrolled) << "off the list the wheel moves nothing";
}

TEST_F(DesktopTest, AFingerDragsACatAsTheMouseDoes) {
    for (int pointer : {0, 1}) {  // the mouse, then a finger
        SCOPED_TRACE(pointer);
        auto cats = game_->Dump()["field"]["rooms"][0]["cats"];
        // A cat whose centre shows (no other cat drawn over it there), with a partner.
        game::RoomView* room = nullptr;
        for (auto* r : game_->scene().FindObjectsOfType<game::RoomView>())
            if (!room || r->node()->position().y < room->node()->position().y) room = r;
        ASSERT_TRUE(room);
        ASSERT_EQ(room->animalViews.size(), cats.size());
        auto shows = [&](size_t i) {
            const engine::Vec2 at{cats[i]["x"].get<float>(), cats[i]["y"].get<float>()};
            return input().RaycastField(at) == room->animalViews[i]->node();
        };
        int a = -1, b = -1;
        for (size_t i = 0; i < cats.size() && b < 0; ++i)
            for (size_t j = 0; j < cats.size() && b < 0; ++j)
                if (j != i && cats[i]["kind"] == cats[j]["kind"] && shows(i)) a = static_cast<int>(i), b = static_cast<int>(j);
        ASSERT_GE(b, 0);
        engine::Vec2 from{cats[a]["x"].get<float>(), cats[a]["y"].get<float>()};
        engine::Vec2 to{cats[b]["x"].get<float>(), cats[b]["y"].get<float>()};
        input().Move(pointer, from);
        input().Down(pointer, from, 1);
        for (int k = 1; k <= 12; ++k) {
            input().Move(pointer, from + (to - from) * (static_cast<float>(k) / 12.f));
            Steps(1);
        }
        input().Up(pointer, to);
        Steps(3);
        EXPECT_EQ(game_->Dump()["field"]["rooms"][0]["cats"].size() + 1, cats.size()) << "the pair merged";
    }
}

// Under the dummy video driver: a real window object, full screen included.
TEST(DesktopWindowTest, F11AndTheWindowsPlaceAreKeptForTheNextStart) {
    engine::Log::SetEcho(false);
    fs::path dir = fs::temp_directory_path() / ("catorium-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "f11.txt") << "frames 2\nkey f11\nframes 2\nquit\n";
    app::Options o;
    o.dataDir = dir.string();
    o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
    o.ads = "off";
    o.script = (dir / "f11.txt").string();
    {
        app::App first(o);
        if (first.Run() != 0) GTEST_SKIP() << "no window under this video driver";
    }
    auto prefs = nlohmann::json::parse(std::ifstream(dir / "Preferences.json"));
    EXPECT_EQ(prefs["window.fullscreen"], 1);
    EXPECT_GT(prefs["window.width"].get<int>(), 0);

    o.script.clear();
    o.frames = 2;
    {
        app::App second(o);
        ASSERT_EQ(second.SetUp(), 0);
        EXPECT_TRUE(second.fullScreen()) << "the next start comes back full screen";
        EXPECT_TRUE(second.ToggleFullScreen());
        EXPECT_FALSE(second.fullScreen());
    }
    fs::remove_all(dir);
}

}  // namespace

namespace {

// Where each shown reward flight stands now, in canvas units.
std::vector<engine::Vec2> Flights(app::App& game) {
    std::vector<engine::Vec2> out;
    for (auto* fx : game.scene().FindObjectsOfType<game::RewardEffect>())
        if (fx->node()->activeInHierarchy()) out.push_back(game::EffectSpace::CanvasPoint(*fx->node()));
    return out;
}

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(DesktopTest, RewardsFlyAboveTheWindowThatGaveThemFromTheRowBought) {
    engine::Node* canvas = game_->scene().root().Find("EffectLayer")->parent();
    EXPECT_GT(canvas->Find("EffectLayer")->GetSiblingIndex(), canvas->Find("Windows")->GetSiblingIndex());

    game_->scene().FindObjectOfType<game::GameManager>()->AddGems(1000);
    Run("open exchange");
    auto* boosters = game_->scene().FindObjectOfType<game::BoostersController>();
    ASSERT_TRUE(boosters && !boosters->_exchangeCells.empty());
    game::ExchangeCell& row = *boosters->_exchangeCells.front();
    const engine::Vec2 rowAt = game::EffectSpace::CanvasPoint(*row.node());
    const engine::Vec2 coins = game::EffectSpace::CanvasPoint(*game_->scene().root().Find("CoinIcon"));
    boosters->BuyExchange(row);
    game_->Step();
    auto flights = Flights(*game_);
    ASSERT_EQ(flights.size(), 1u);
    // A step into its flight it stands on the line from the row to the counter.
    const engine::Vec2 way = coins - rowAt, gone = flights[0] - rowAt;
    EXPECT_LT(std::fabs(way.x * gone.y - way.y * gone.x) / Distance(coins, rowAt), 3.f) << "it leaves from the row";
    EXPECT_LT(Distance(flights[0], rowAt), Distance(flights[0], coins));
    Steps(30);
    ASSERT_EQ(Flights(*game_).size(), 1u);
    EXPECT_LT(Distance(Flights(*game_)[0], coins), 40) << "and lands on the coin counter";
}

TEST_F(DesktopTest, ABoxBoughtForARoomOffScreenFliesToThatRoomsButton) {
    Run("show-room 1");
    Run("open shop");
    auto* shop = game_->scene().FindObjectOfType<game::AnimalShopController>();
    ASSERT_TRUE(shop);
    game::ShopCellView* cat = nullptr;
    for (auto* cell : shop->cells)
        if (cell->animalModel && cell->animalModel->animalData && cell->animalModel->animalData->roomIndex == 0) cat = cell;
    ASSERT_TRUE(cat);
    const engine::Vec2 button = game::EffectSpace::CanvasPoint(*game_->scene().root().Find("RoomButton0"));
    shop->BuyWithGems(*cat);
    game_->Step();
    ASSERT_EQ(Flights(*game_).size(), 1u);
    const float start = Distance(Flights(*game_)[0], button);
    Steps(30);
    ASSERT_EQ(Flights(*game_).size(), 1u);
    EXPECT_LT(Distance(Flights(*game_)[0], button), std::min(start, 40.f));
}

}  // namespace

namespace {

TEST_F(DesktopTest, AWindowPopsOpenAndClosesBackCountingAsShownOrHiddenFromTheFirstFrame) {
    engine::Node* shop = game_->scene().root().Find("ShopWindow");
    ASSERT_TRUE(shop);
    auto* window = shop->GetComponent<game::UIObject>();
    auto* group = shop->GetComponent<engine::CanvasGroup>();
    auto named = [&](const char* name) {
        const nlohmann::json dump = game_->Dump();
        for (auto& n : dump["scene"])
            if (n["name"] == name) return true;
        return false;
    };
    window->Show();
    group = shop->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(Windows(), std::vector<std::string>{"ShopWindow"}) << "shown from its first frame";
    game_->Step();
    EXPECT_TRUE(window->IsPopping());
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_LT(group->alpha, 1.f);
    Steps(12);
    EXPECT_FALSE(window->IsPopping());
    EXPECT_EQ(group->alpha, 1.f);
    EXPECT_EQ(shop->FindPath("Panel")->localScale().x, 1.f);

    ASSERT_TRUE(game_->Back());
    EXPECT_TRUE(Windows().empty()) << "hidden from the first frame of its closing";
    EXPECT_FALSE(named("CloseButton")) << "nor is any of it there for a script";
    EXPECT_FALSE(group->interactable());
    game_->Step();
    EXPECT_TRUE(shop->activeSelf()) << "still seen while it fades";
    EXPECT_LT(group->alpha, 1.f);

    // Opened again on its way out, it pops open again.
    window->Show();
    EXPECT_EQ(Windows(), std::vector<std::string>{"ShopWindow"});
    EXPECT_TRUE(group->interactable());
    Steps(12);
    EXPECT_EQ(group->alpha, 1.f);
    window->Hide();
    Steps(12);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(group->alpha, 1.f) << "the next opening starts from a whole window";
}

}  // namespace
