// Every label of the list windows fits its box, in Russian (the longer texts) on the narrowest
// and the widest screens the game is laid out for, with the real font.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/controllers/AchievementController.h"
#include "game/events/RoomIsFull.h"
#include "game/controllers/AnimalShopController.h"
#include "game/controllers/PediaController.h"
#include "game/controllers/StatsController.h"
#include "game/controllers/UpgradeShopController.h"
#include "game/models/GameModel.h"
#include "game/ui/lists/TextFitter.h"
#include "../layout/LayoutChecker.h"
#include "support/DemoGame.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
    int width, height;
};

class ListWindowsFit : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        dir_ = support::FreshDataDir("listfit");
        support::WriteDemoSave(dir_, "ru");
        app::Options o = support::HeadlessOn(dir_);
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.systemLang = "ru";
        game_ = std::make_unique<app::App>(o);
        ASSERT_EQ(game_->SetUp(), 0);
        Steps(3);
        // Every kind, upgrade and achievement shows: the longest names are among them.
        game::GameModel& model = scene().FindObjectOfType<game::GameManager>()->gameModel();
        for (auto& room : model.planetModels[0].roomModels)
            for (auto& kind : room.animalModels) kind.isOpen = true;
        for (auto& upgrade : model.planetModels[0].upgradeModels) upgrade.isAvailable = true;
        for (auto& achievement : model.achiveModels) achievement.IsOpen = true;
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    engine::Scene& scene() { return game_->scene(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) game_->Step();
    }
    // Every visible label under the window fits its box; the list is scrolled over its rows.
    void ExpectFits(const std::string& windowName) {
        engine::Node* window = scene().root().Find(windowName);
        ASSERT_NE(window, nullptr) << windowName;
        ASSERT_TRUE(window->activeInHierarchy()) << windowName;
        std::vector<engine::Text*> labels;
        window->GetComponentsInChildren(labels);
        int checked = 0;
        for (engine::Text* label : labels) {
            if (!label->node()->activeInHierarchy() || label->text.empty()) continue;
            ++checked;
            EXPECT_TRUE(game::TextFitter::Fits(*label, label->node()->CanvasRect()))
                << windowName << ": \"" << label->text << "\" in " << label->node()->name() << " at "
                << label->fontSize << " does not fit " << label->node()->CanvasRect().w << " x "
                << label->node()->CanvasRect().h << " (needs " << label->PreferredSize().x << " x "
                << label->PreferredSize().y << ")";
        }
        EXPECT_GE(checked, 2) << windowName << ": the title and at least one more label";
        // With every kind open, the longest name of a role decides the size of all its rows.
        for (const std::string& mixed : layout::LayoutChecker::RolesOfMixedSizes(*window))
            ADD_FAILURE() << windowName << ": " << mixed;
    }
    fs::path dir_;
    std::unique_ptr<app::App> game_;
};

TEST_P(ListWindowsFit, EveryLabelFitsInRussian) {
    // Each entry pairs the name of a window's node with the call that opens it, so the two must
    // match. The controllers are called directly, which keeps the test independent of whether the
    // buttons on the main screen can be reached.
    const std::vector<std::pair<std::string, std::function<void()>>> windows = {
        {"ShopWindow", [this] { scene().FindObjectOfType<game::AnimalShopController>()->OpenShop(); }},
        {"UpgradeWindow", [this] { scene().FindObjectOfType<game::UpgradeShopController>()->OpenShop(); }},
        {"AchievementWindow", [this] { scene().FindObjectOfType<game::AchievementController>()->Open(); }},
        {"PediaWindow", [this] { scene().FindObjectOfType<game::PediaController>()->Open(); }},
        {"StatusWindow", [this] { scene().FindObjectOfType<game::StatsController>()->Show(); }},
    };
    // Nothing here closes a window before the next one opens. Each check looks only at the labels
    // below its own window, so the ones opened earlier do not affect it.
    for (auto& [name, open] : windows) {
        open();
        Steps(3);
        ExpectFits(name);
    }
}

// Each size becomes a separate run with a game of its own, so a failure names the screen it
// happened on.
INSTANTIATE_TEST_SUITE_P(Screens, ListWindowsFit,
                         ::testing::Values(Screen{1080, 2400}, Screen{540, 960}, Screen{1280, 800}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // two numbers are joined by an x: 540 and 960 give "540x960".
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

TEST(ListWindowsOrder, AFullRoomRaisedFromTheShopShowsAboveIt) {
    const fs::path dir = support::FreshDataDir("listorder");
    support::WriteDemoSave(dir);
    {
        app::App game(support::HeadlessOn(dir));
        ASSERT_EQ(game.SetUp(), 0);
        game.Step();
        game.scene().FindObjectOfType<game::AnimalShopController>()->OpenShop();
        game.scene().events().Raise(game::RoomIsFull{});
        game.Step();
        const auto open = game.Dump()["windows"];
        ASSERT_NE(std::find(open.begin(), open.end(), "FullRoomWindow"), open.end()) << open.dump();
        ASSERT_NE(std::find(open.begin(), open.end(), "ShopWindow"), open.end()) << open.dump();
        // Windows are drawn in their parent's child order.
        engine::Node* windows = game.scene().root().Find("Windows");
        ASSERT_NE(windows, nullptr);
        EXPECT_GT(windows->Find("FullRoomWindow")->GetSiblingIndex(), windows->Find("ShopWindow")->GetSiblingIndex());
    }
    fs::remove_all(dir);
}

}  // namespace
