#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/PediaController.h"
#include "game/controllers/Stat.h"
#include "game/controllers/StatsController.h"
#include "game/manager/GameFixture.h"
#include "game/pool/Pool.h"
#include "game/progress/ProgressFixture.h"
#include "game/services/FBConfig.h"
#include "game/ui/achievements/AchievementButton.h"
#include "game/ui/achievements/AchievementCell.h"
#include "game/ui/achievements/AchievementPrefabs.h"
#include "game/ui/achievements/AchievementWindow.h"
#include "game/ui/achievements/StarsHolder.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/KButton.h"
#include "game/ui/controls/KSlider.h"
#include "game/ui/pedia/PediaCell.h"
#include "game/ui/pedia/PediaPrefabs.h"
#include "game/ui/pedia/PediaWindow.h"
#include "game/ui/pedia/StatusWindow.h"

using game::AchieveModel;
using game::PediaCell;

namespace {

// Names from the game's texts: planet p's kinds and the planet itself.
std::unique_ptr<game::GameData> Named(std::unique_ptr<game::GameData> data) {
    // Works on the configuration before the manager takes it over, so the models start from data
    // that already has its keys. A key is found by adding an index to the first enumerator of a
    // run, which holds as long as the enumerators stay in index order: planet 0 gets Planet1,
    // planet 3 gets Planet1 + 3.
    for (auto& planet : data->planetDatas) {
        planet.nameKey = static_cast<game::TranslateKey>(static_cast<int>(game::TranslateKey::Planet1) + planet.index);
        // Only planet 0's kinds get keys. kind.index runs on across rooms, so kind 6, the first of
        // room 1 in SmallGame, gets P1_R1_I0 + 6 and reads "Playful cat" in the status text.
        if (planet.index != 0) continue;
        for (auto& room : planet.roomDatas)
            for (auto& kind : room.animalDatas)
                kind.nameKey = static_cast<game::TranslateKey>(static_cast<int>(game::TranslateKey::P1_R1_I0) + kind.index);
    }
    return data;
}

// The game over a configuration with the list windows wired as the game wires them.
struct Windows : fixture::Game {
    explicit Windows(std::unique_ptr<game::GameData> data = fixture::ProgressGame()) : fixture::Game(Named(std::move(data))) {
        engine::Log::SetEcho(false);
        scene.Provide<engine::TweenRunner>();
        scene.root().AddChild("FBConfig")->AddComponent<game::FBConfig>();
        auto* pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();
        for (auto [kind, prefab] : {std::pair{game::PoolObject::ACHIEVE_CELL, game::AchievementPrefabs::Cell(nullptr)},
                                    std::pair{game::PoolObject::PEDIA_CELL, game::PediaPrefabs::Cell(nullptr)}}) {
            // The field's pool may already hold the configured records.
            bool known = false;
            for (game::PoolData& record : pool->objectForPool)
                if (record.poolObject == kind) known = true;
            if (known) {
                pool->RegisterPrefab(kind, prefab);
                continue;
            }
            game::PoolData record;
            record.poolObject = kind;
            record.objectTemplate = prefab;
            record.count = 2;
            pool->objectForPool.push_back(std::move(record));
        }
        engine::Node* canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        achievements = scene.root().AddChild("AchievementController")->AddComponent<game::AchievementController>(*manager);
        achievements->achievementWindow = canvas->Instantiate(game::AchievementPrefabs::Window(nullptr), "AchievementWindow")
                                              ->GetComponent<game::AchievementWindow>();
        achievements->showWaiting = [this](int n) { waiting.push_back(n); };
        pedia = scene.root().AddChild("PediaController")->AddComponent<game::PediaController>(*manager);
        pedia->pediaWindow =
            canvas->Instantiate(game::PediaPrefabs::Window(nullptr), "PediaWindow")->GetComponent<game::PediaWindow>();
        pedia->pictureLookup = [this](const std::string& name) {
            asked.push_back(name);
            return engine::Picture::Solid(10, 10, 0xFFFFFFFF, name);
        };
        stats = scene.root().AddChild("StatsController")->AddComponent<game::StatsController>(*manager);
        stats->statusWindow = canvas->Instantiate(game::PediaPrefabs::StatusWindow(nullptr), "StatusWindow")
                                  ->GetComponent<game::StatusWindow>();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Frame(1.f / 60);
    }
    AchieveModel& Achieve(int i) { return model().achiveModels[static_cast<size_t>(i)]; }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (auto& row : achievements->achievementWindow->content->children()) names.push_back(row->name());
        return names;
    }
    game::AchievementCell& Row(const std::string& id) {
        return *achievements->achievementWindow->content->Find("AchievementCell_" + id)->GetComponent<game::AchievementCell>();
    }

    game::AchievementController* achievements = nullptr;
    game::PediaController* pedia = nullptr;
    game::StatsController* stats = nullptr;
    std::vector<int> waiting;
    std::vector<std::string> asked;
};

}  // namespace

TEST(AchievementWindow, ListsWaitingRewardsFirstThenTheRestInOrderWithoutHiddenOnes) {
    Windows w;
    w.manager->SetTutorialComplete(true);
    w.Frames();
    w.Achieve(0).IsComplete = w.Achieve(0).IsReceived = true;  // tap_1: collected
    w.Achieve(1).IsOpen = true;                                 // tap_3: listed, counting
    w.Achieve(4).IsComplete = true;                             // open_game_2: waiting
    w.Achieve(2).IsComplete = true;                             // merge_2: waiting but hidden
    w.achievements->Open();
    EXPECT_EQ(w.RowNames(), (std::vector<std::string>{"AchievementCell_open_game_2", "AchievementCell_tap_1",
                                                      "AchievementCell_tap_3"}));
    EXPECT_TRUE(w.achievements->achievementWindow->IsShown());

    game::AchievementCell& waiting = w.Row("open_game_2");
    EXPECT_TRUE(waiting.rewardButton->node()->activeSelf());
    EXPECT_EQ(waiting.rewardLabel->text, "+ 5");
    EXPECT_FALSE(waiting.readyLabel->activeSelf());
    game::AchievementCell& collected = w.Row("tap_1");
    EXPECT_FALSE(collected.rewardButton->node()->activeSelf());
    EXPECT_TRUE(collected.readyLabel->activeSelf());
    game::AchievementCell& counting = w.Row("tap_3");
    EXPECT_FALSE(counting.rewardButton->node()->activeSelf());
    EXPECT_FALSE(counting.readyLabel->activeSelf());
    EXPECT_FLOAT_EQ(counting.progressSlider->MaxValue(), 3);
    EXPECT_EQ(counting.iconBack->color, game::AchieveData::GradeColor(game::AchieveGrade::Rare));
    // The medal's light lies untinted over its tinted face and under the icon.
    engine::Node* shine = counting.node()->Find("IconShine");
    ASSERT_NE(shine, nullptr);
    EXPECT_GT(shine->GetSiblingIndex(), counting.iconBack->node()->GetSiblingIndex());
    EXPECT_LT(shine->GetSiblingIndex(), counting.uiSprite->node()->GetSiblingIndex());
    EXPECT_EQ(shine->GetComponent<engine::Image>()->color, engine::Color::White());

    // Opening again (no close between) lists each once; closing gives every row back.
    w.achievements->Open();
    EXPECT_EQ(w.RowNames().size(), 3u);
    w.achievements->Close();
    EXPECT_EQ(w.achievements->achievementWindow->content->childCount(), 0);
    EXPECT_FALSE(w.achievements->achievementWindow->IsShown());
}

// Both rewards are collected through their buttons, so the press handler, the row's refresh, the
// badge, the wallet and the analytics event are exercised together.
TEST(AchievementWindow, CollectingTheLastWaitingRewardHidesTheBadgeAndPaysFiveGems) {
    // Declared before the game so that it is already recording during set-up and is destroyed
    // after it.
    fixture::AnalyticsRecorder analytics;
    Windows w;
    w.manager->SetTutorialComplete(true);
    w.Frames();
    w.Achieve(0).IsComplete = true;
    w.Achieve(4).IsComplete = true;
    // The flags were set directly in the model, so the controller has to be asked to look for
    // waiting rewards before the badge can be expected.
    w.achievements->CheckAvaliableAchieves();
    ASSERT_TRUE(w.achievements->BadgeVisible());
    w.achievements->Open();
    const double gems = w.manager->Gems();

    w.Row("tap_1").rewardButton->button()->Press();
    EXPECT_TRUE(w.achievements->BadgeVisible()) << "another reward still waits";
    EXPECT_TRUE(w.Row("tap_1").readyLabel->activeSelf());
    EXPECT_FALSE(w.Row("tap_1").rewardButton->node()->activeSelf());
    w.Row("open_game_2").rewardButton->button()->Press();
    EXPECT_FALSE(w.achievements->BadgeVisible());
    EXPECT_DOUBLE_EQ(w.manager->Gems(), gems + 10) << "5 gems each while the remote value is unavailable";
    EXPECT_TRUE(w.Achieve(0).IsReceived && w.Achieve(4).IsReceived);
    EXPECT_EQ(w.waiting.back(), 0);
    // Ids are logged in the order of the presses, one event per reward.
    EXPECT_EQ(analytics.Ids("achievement_get"), (std::vector<std::string>{"tap_1", "open_game_2"}));
}

TEST(AchievementButton, StarsFollowTheWaitingRewardsUpToTheirNumber) {
    Windows w;
    engine::Node* node = w.scene.root().AddChild("Button");
    node->editRect() = engine::RectTransform::At({0, 0}, {80, 80});
    engine::Node* holder = node->AddChild("Stars");
    for (int i = 0; i < 3; ++i) holder->AddChild("Star" + std::to_string(i))->SetActive(false);
    auto* button = node->AddComponent<game::AchievementButton>();
    button->stars = holder->AddComponent<game::StarsHolder>();
    auto shown = [holder] {
        int n = 0;
        for (auto& star : holder->children()) n += star->activeSelf() ? 1 : 0;
        return n;
    };
    for (auto [waiting, stars] : {std::pair{2, 2}, std::pair{5, 3}, std::pair{1, 1}, std::pair{0, 0}}) {
        button->ShowWaiting(waiting);
        EXPECT_EQ(shown(), stars) << waiting << " waiting";
    }
    button->stars->SetActiveStars(4, true);
    EXPECT_EQ(shown(), 0) << "more stars than there are changes nothing";
}

TEST(Pedia, UndiscoveredKindsShowQuestionMarksOverTheirSilhouette) {
    Windows w;
    w.Populate(0, 0, 2, 1);
    w.Frames();
    w.pedia->Open();
    ASSERT_EQ(w.pedia->pediaCells.size(), 25u);
    EXPECT_EQ(w.pedia->pediaWindow->catContent->childCount(), 24);
    EXPECT_EQ(w.pedia->pediaWindow->titanContent->childCount(), 1);
    PediaCell& known = *w.pedia->pediaCells[2];
    PediaCell& unknown = *w.pedia->pediaCells[3];
    EXPECT_EQ(known.nameLabel->text, "Fluffy");
    EXPECT_TRUE(known.icon->node()->activeSelf());
    EXPECT_EQ(unknown.nameLabel->text, PediaCell::UNKNOWN_NAME);
    EXPECT_FALSE(unknown.icon->node()->activeSelf());
    EXPECT_EQ(unknown.backImage->color, PediaCell::SILHOUETTE);
    EXPECT_TRUE(w.pedia->pediaCells[24]->isTitan);
    EXPECT_EQ(w.pedia->pediaCells[24]->backSize.x, PediaCell::titanBackSize.x);
    // Square cards, the titan's 450 to an ordinary one's 350, its backing 1.5 times as large.
    const engine::Vec2 titan = w.pedia->pediaCells[24]->node()->rect().sizeDelta;
    const engine::Vec2 cat = known.node()->rect().sizeDelta;
    EXPECT_FLOAT_EQ(titan.x, titan.y);
    EXPECT_FLOAT_EQ(cat.x, cat.y);
    EXPECT_NEAR(titan.x / cat.x, 450.f / 350.f, 1e-4f);
    EXPECT_NEAR(w.pedia->pediaCells[24]->backSize.x / known.backSize.x, 1.5f, 1e-4f);
    EXPECT_TRUE(w.pedia->pediaWindow->IsShown());
}

// Planets 0 and 2 are open at first. An arrow tries just the direct neighbour, so planet 2 cannot
// be reached from 0 while planet 1 is locked.
TEST(Pedia, ArrowsStopAtALockedPlanetAndWrapAround) {
    Windows w(fixture::SmallGame());
    w.planet(2).isOpen = true;
    w.Frames();
    w.pedia->Open();
    w.pedia->NextPlanet();
    EXPECT_EQ(w.pedia->currentPlanetIndex, 0) << "planet 1 is locked: not skipped over";
    w.pedia->PreviousPlanet();
    EXPECT_EQ(w.pedia->currentPlanetIndex, 0) << "planet 3 (wrapping back) is locked";
    w.planet(3).isOpen = true;
    w.pedia->PreviousPlanet();
    EXPECT_EQ(w.pedia->currentPlanetIndex, 3);
    EXPECT_EQ(w.pedia->currentPlanetModel, &w.planet(3));
    w.pedia->NextPlanet();
    EXPECT_EQ(w.pedia->currentPlanetIndex, 0) << "past the last planet comes the first";
    // One step outside the four planets wraps: -1 becomes 3 and 4 becomes 0, while an index in
    // range comes back unchanged.
    EXPECT_EQ(w.pedia->ClumpPlanetIndex(-1), 3);
    EXPECT_EQ(w.pedia->ClumpPlanetIndex(4), 0);
    EXPECT_EQ(w.pedia->ClumpPlanetIndex(2), 2);
}

// With planet 0 on screen the pictures are asked for as previous, current, next. Index -1 wraps to
// 3, so the names are those of planets 3, 0 and 1, and only planet 0 is open.
TEST(Pedia, TheStripShowsTheNeighboursWithTheirLockedOrOpenPictures) {
    auto data = fixture::SmallGame();
    for (auto& p : data->planetDatas) {
        p.uiSprite = "planet_" + std::to_string(p.index);
        p.uiLockedSprite = p.uiSprite + "_locked";
    }
    Windows w(std::move(data));
    w.Frames();
    // Drops whatever was asked for during set-up, so the list holds the requests made by Open
    // alone.
    w.asked.clear();
    w.pedia->Open();
    EXPECT_EQ(w.asked, (std::vector<std::string>{"planet_3_locked", "planet_0", "planet_1_locked"}));
}

// With a single planet both 0 + 1 and 0 - 1 wrap to 0, so the arrows lead back to the same open
// planet.
TEST(Pedia, OnePlanetWrapsOntoItself) {
    auto data = fixture::SmallGame();
    data->planetDatas.resize(1);
    Windows w(std::move(data));
    w.Frames();
    w.pedia->Open();
    w.pedia->NextPlanet();
    EXPECT_EQ(w.pedia->currentPlanetIndex, 0);
    w.pedia->PreviousPlanet();
    EXPECT_EQ(w.pedia->currentPlanetIndex, 0);
}

TEST(Stats, StatusTextLeavesOutClosedPlanetsAndKindsNoLongerOwned) {
    Windows w(fixture::SmallGame());
    w.Populate(0, 0, 1, 3);
    w.kind(0, 1).count = 0;  // merged away
    w.kind(0, 6).isOpen = true;
    w.kind(0, 6).count = 1;
    w.Populate(1, 0, 0, 2);  // its planet is not open
    w.Frames();
    w.stats->Show();
    EXPECT_EQ(w.stats->StatusText(),
              "<color=\"yellow\">Catwor</color><align=\"left\">\n\tCat - 3\n\tPlayful cat - 1\n</align>");
    EXPECT_TRUE(w.stats->statusWindow->IsShown());
    // The window: the planet's title, then a row per kind with its name and count.
    auto rows = [&] {
        std::vector<std::string> shown;
        for (auto& row : w.stats->statusWindow->rows->children()) {
            if (!row->activeSelf()) continue;
            std::string line = row->name();
            for (const char* part : {"Label", "KindName", "KindCount"})
                if (engine::Node* n = row->Find(part)) line += " " + n->GetComponent<engine::Text>()->text;
            shown.push_back(line);
        }
        return shown;
    };
    const std::vector<std::string> expected = {"StatusPlanet Catwor", "StatusKind Cat 3 cats", "StatusKind Playful cat 1 cat"};
    EXPECT_EQ(rows(), expected);
    // Shown again, the rows are made anew rather than added to.
    w.stats->Show();
    EXPECT_EQ(rows(), expected);
}

TEST(Stats, RoomDumpListsOpenKindsAndBoxes) {
    Windows w(fixture::SmallGame());
    w.Populate(0, 0, 1, 2);
    w.box(0, 1).count = 4;
    w.Frames();
    game::Stat stat(*w.manager);
    EXPECT_EQ(stat.RoomText(0),
              "In room 0\n---ANIMALS---\n\t-P0_K0 - 2\n\t-P0_K1 - 2\n---BOXES---\n"
              "\t-P0_K0 - 0\n\t-P0_K1 - 4\n\t-P0_K2 - 0\n\t-P0_K3 - 0\n\t-P0_K4 - 0\n\t-P0_K5 - 0\n");
}
