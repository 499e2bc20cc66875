// The game's own scene, built by the scene builder the game uses, on the demo save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/data/ConfigLoader.h"
#include "game/data/GameData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/Translation.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from a fresh copy of the demo save and a game that has already run ten frames.
// Changes a test makes, such as hiding nodes, end with that game and do not reach the next test.
class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir_ = fs::temp_directory_path() / ("catorium-scene-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
        app::Options o;
        o.headless = true;
        o.dataDir = dir_.string();
        o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        // A fixed seed repeats the same random choices from run to run, so a failure can be
        // reproduced.
        o.seedGiven = true;
        o.seed = 3;
        game_ = std::make_unique<app::App>(o);
        ASSERT_EQ(game_->SetUp(), 0);
        for (int i = 0; i < 10; ++i) game_->Step();
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    // Each call renders the scene anew, so the colour reflects nodes switched on or off since the
    // last call. Coordinates are cut to whole pixels: 40.7 reads column 40.
    uint32_t PixelAt(float x, float y) {
        EXPECT_TRUE(game_->RenderOffscreen());
        return game_->offscreenRenderer()->ReadPixel(static_cast<int>(x), static_cast<int>(y));
    }
    // Returns a copy of the first entry with this name. When there is none, nullptr turns into a
    // JSON null, which callers test with is_null().
    static nlohmann::json Named(const nlohmann::json& scene, const std::string& name) {
        for (auto& n : scene)
            if (n["name"] == name) return n;
        return nullptr;
    }
    fs::path dir_;
    std::unique_ptr<app::App> game_;
};

TEST_F(MainSceneTest, DemoSaveFillsTheFirstRoomAndTheLabels) {
    auto dump = game_->Dump();
    auto room0 = dump["field"]["rooms"][0];
    EXPECT_EQ(room0["cats"].size(), 12u);
    EXPECT_FALSE(room0["full"].get<bool>());
    EXPECT_GT(dump["coinsPerSec"].get<double>(), 0);
    for (const char* name : {"CoinLabel", "IncomeLabel", "GemsLabel", "DeliveryBubble", "RoomButton0", "RoomButton4"})
        EXPECT_FALSE(Named(dump["scene"], name).is_null()) << name;
    // The tutorial is over, so the shop is there; the map waits for twelve discoveries.
    EXPECT_FALSE(Named(dump["scene"], "ShopButton").is_null());
    EXPECT_TRUE(Named(dump["scene"], "MapButton").is_null());
}

TEST_F(MainSceneTest, MainScreenAndCatsAreDrawn) {
    auto dump = game_->Dump();
    auto coin = Named(dump["scene"], "CoinIcon");
    ASSERT_FALSE(coin.is_null());
    // The rectangle is held as x, y, width, height, so the centre is the corner plus half the
    // size: {20, 30, 40, 10} gives (40, 35).
    float cx = coin["rect"][0].get<float>() + coin["rect"][2].get<float>() / 2;
    float cy = coin["rect"][1].get<float>() + coin["rect"][3].get<float>() / 2;
    auto cat = dump["field"]["rooms"][0]["cats"][0];
    float kx = cat["x"].get<float>(), ky = cat["y"].get<float>();

    // Both colours are read before anything is hidden, and no game frame is stepped between the
    // readings. A later difference therefore comes from the hidden node and not from a cat that
    // walked on.
    uint32_t withUi = PixelAt(cx, cy);
    uint32_t withCat = PixelAt(kx, ky);
    // Hiding the canvas, then the field, must change what those pixels show.
    game_->scene().root().FindPath("Canvas")->SetActive(false);
    EXPECT_NE(PixelAt(cx, cy), withUi);
    game_->scene().root().FindPath("Field")->SetActive(false);
    EXPECT_NE(PixelAt(kx, ky), withCat);
}

TEST_F(MainSceneTest, DumpTellsWhatEachTextSaysWhetherTheTableHasItAndWhatTakesPresses) {
    auto shown = [this](const std::string& name) { return Named(game_->Dump()["scene"], name); };
    auto income = shown("IncomeLabel");
    ASSERT_FALSE(income.is_null());
    EXPECT_NE(income["text"].get<std::string>().find("c/sec"), std::string::npos) << income;
    EXPECT_TRUE(income["fromTable"].get<bool>());
    EXPECT_TRUE(shown("ShopButton")["pressable"].get<bool>());
    EXPECT_FALSE(shown("CoinIcon")["pressable"].get<bool>());

    // A language switch reaches the texts written in code at once, the banner's tag too.
    for (int i = 0; i < 240 && shown("HouseBannerTag").is_null(); ++i) game_->Step();
    ASSERT_FALSE(shown("HouseBannerTag").is_null()) << "no banner";
    game_->scene().FindObjectOfType<game::Translation>()->SetRu();
    income = shown("IncomeLabel");
    EXPECT_NE(income["text"].get<std::string>().find("мон/с"), std::string::npos) << income;
    EXPECT_TRUE(income["fromTable"].get<bool>());
    const auto tag = shown("HouseBannerTag");
    EXPECT_NE(tag["text"].get<std::string>().find("Реклама"), std::string::npos) << tag;
    EXPECT_TRUE(tag["fromTable"].get<bool>());

    // English left in a Russian game, and a button that cannot be pressed now.
    game_->scene().root().FindPath("Canvas/MainScreen/SafeArea/TopBar/IncomeLabel")->GetComponent<engine::Text>()->text =
        "12 c/sec";
    EXPECT_FALSE(shown("IncomeLabel")["fromTable"].get<bool>());
    game_->scene().root().FindPath("Canvas/MainScreen/SafeArea/ButtonsPanel/ShopButton")
        ->GetComponent<engine::Button>()
        ->setInteractable(false);
    EXPECT_FALSE(shown("ShopButton")["pressable"].get<bool>());
}

// Rewards that waited since the last run show on the button from the first frames.
TEST(AchievementBadgeTest, ARewardWaitingAtLaunchShowsTheBadge) {
    engine::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("catorium-badge-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (bool waiting : {false, true}) {
        std::ifstream in(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat");
        nlohmann::json save = nlohmann::json::parse(in);
        save["achiveModels"][0]["IsComplete"] = waiting;
        save["achiveModels"][0]["IsReceived"] = false;
        std::ofstream(dir / "Data.dat") << save.dump();
        app::Options o;
        o.headless = true;
        o.dataDir = dir.string();
        o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        o.timeUrl = "http://127.0.0.1:9/";
        app::App game(o);
        ASSERT_EQ(game.SetUp(), 0);
        for (int i = 0; i < 10; ++i) game.Step();
        engine::Node* button = game.scene().Find("AchievementsButton");
        ASSERT_NE(button, nullptr);
        engine::Node* badge = button->Find("Alarm");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->activeInHierarchy(), waiting);
    }
    fs::remove_all(dir);
}

// A caller that plays many games (the whole-game fuzz targets) hands each its configuration.
TEST(GivenConfigurationTest, GameUsesTheConfigurationItIsGivenAndReadsNoConfigurationFiles) {
    engine::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("catorium-given-config-" + std::to_string(::getpid()));
    // The directory is cleared but not filled, so there is no save to load and the wallet has to
    // come from the configuration's starting coins.
    fs::remove_all(dir);
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
    // This path does not exist, so a game that looked for its configuration there would find
    // nothing.
    o.configDir = (dir / "no-configuration-here").string();
    int made = 0;
    // The function counts its calls through a reference, so the counter has to outlive the game. A
    // count of one shows that the game asked for the data, and did so just once.
    o.gameData = [&made] {
        auto data = game::ConfigLoader::Load(std::string(CATORIUM_SOURCE_DIR) + "/assets/config");
        // The changed amount marks this configuration: finding 12345 coins in the model proves
        // that the game plays with the object it was handed.
        data->playerData.startCoins = 12345;
        ++made;
        return data;
    };
    {
        app::App game(o);
        ASSERT_EQ(game.SetUp(), 0);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(game.Dump()["model"]["playerModel"]["_coins"].get<double>(), 12345.0);
    }
    fs::remove_all(dir);
}

}  // namespace
