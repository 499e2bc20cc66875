#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "game/controllers/AchievementController.h"
#include "game/data/Balance.h"
#include "game/manager/GameFixture.h"
#include "game/services/INotificationChannel.h"

using fixture::Game;
using game::GameManager;

namespace {

// Counts how often the manager initialises its notification channel, so that a second Init at
// start-up would show.
class CountingChannel : public game::INotificationChannel {
public:
    void Init() override { ++inits; }
    int inits = 0;
};

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

TEST(GameManagerStartUp, SetsTheGameUpInAwake) {
    engine::Scene scene;
    engine::Services services;
    services.dataDir = fixture::MakeTempDir();
    scene.setServices(&services);
    // Starts from a rate other than 60, so the check below proves that the manager changed it.
    scene.time().setTargetFrameRate(30);
    CountingChannel channel;
    GameManager::Options options;
    options.gameData = fixture::SmallGame();
    options.notifications = &channel;
    auto* manager = scene.root().AddChild("GameManager")->AddComponent<GameManager>(std::move(options));

    // No frame has been run yet: everything checked from here on was done while the component was
    // being added.
    ASSERT_TRUE(manager->IsReady());
    EXPECT_EQ(scene.time().targetFrameRate(), 60);
    EXPECT_TRUE(game::Balance::Calculated());
    EXPECT_EQ(channel.inits, 1);
    EXPECT_EQ(manager->Coins(), 100);
    EXPECT_EQ(manager->Gems(), 50);
    EXPECT_EQ(manager->PlanetIndex(), 0);
    EXPECT_EQ(manager->gameModel().LastLoginTime(), "null");
    EXPECT_EQ(manager->executionOrder(), GameManager::EXECUTION_ORDER);
    EXPECT_FALSE(Exists(services.dataDir + "/Data.dat"));  // a fresh game is not written at once
    // This scene was put together without the fixture, whose destructor would otherwise remove the
    // directory.
    std::filesystem::remove_all(services.dataDir);
}

TEST(GameManagerStartUp, ReadsTheConfigurationDirectoryOverride) {
    engine::Scene scene;
    engine::Services services;
    services.dataDir = fixture::MakeTempDir();
    scene.setServices(&services);
    GameManager::Options options;
    // gameData stays unset, so the configuration has to come from this directory.
    options.configDir = std::string(CATORIUM_SOURCE_DIR) + "/tests/fixtures/config-small";
    auto* manager = scene.root().AddChild("GameManager")->AddComponent<GameManager>(std::move(options));
    ASSERT_TRUE(manager->IsReady()) << manager->StartupError();
    EXPECT_FALSE(manager->gameModel().planetModels.empty());
    std::filesystem::remove_all(services.dataDir);
}

// A failed start leaves a manager that can still be asked things: StartupError names the path,
// gameModel throws, canProcess says no, and losing focus does nothing.
TEST(GameManagerStartUp, UnusableConfigurationIsReportedNotCrashed) {
    engine::Scene scene;
    engine::Services services;
    scene.setServices(&services);
    GameManager::Options options;
    options.configDir = "/nonexistent/catorium-config";
    auto* manager = scene.root().AddChild("GameManager")->AddComponent<GameManager>(std::move(options));
    EXPECT_FALSE(manager->IsReady());
    EXPECT_NE(manager->StartupError().find("/nonexistent/catorium-config"), std::string::npos)
        << manager->StartupError();
    EXPECT_THROW(manager->gameModel(), std::logic_error);
    EXPECT_FALSE(manager->canProcess({game::CurrencyValueType::Animal, game::CurrencyActionType::Sell, 1}));
    manager->OnApplicationFocus(false);  // nothing to save, nothing thrown
}

// Goes through the focus changes in turn: a loss before the end of the tutorial writes nothing, a
// gain afterwards writes nothing either, and only the loss after SetTutorialComplete(true) makes
// the file.
TEST(GameManagerSave, NothingIsWrittenBeforeTheTutorialEnds) {
    Game g;
    int told = 0;
    g.manager->onTutorialEnd.Connect([&] { ++told; });

    g.scene.SendApplicationFocus(false);
    EXPECT_FALSE(Exists(g.savePath()));

    g.manager->SetTutorialComplete(false);  // tells the listeners even so
    EXPECT_EQ(told, 1);
    g.scene.SendApplicationFocus(false);
    EXPECT_FALSE(Exists(g.savePath()));

    g.manager->SetTutorialComplete(true);
    EXPECT_EQ(told, 2);
    g.scene.SendApplicationFocus(true);  // gaining focus writes nothing
    EXPECT_FALSE(Exists(g.savePath()));
    g.scene.SendApplicationFocus(false);
    EXPECT_TRUE(Exists(g.savePath()));
    EXPECT_TRUE(g.toaster.shown.empty());
}

// The gems and the box are added after the first save, so finding them in the next run shows that
// the second loss of focus wrote again. The sums are 100 + 900 coins and 50 + 7 gems.
TEST(GameManagerSave, EveryFocusLossWritesAndTheNextRunLoadsIt) {
    Game g;
    g.manager->SetTutorialComplete(true);
    g.manager->AddCoins(900);
    g.scene.SendApplicationFocus(false);
    g.manager->AddGems(7);
    g.manager->AddBox(*g.manager->GetAnimalData(3, 2));
    g.scene.SendApplicationFocus(false);

    // Reads the first game's directory, which exists only while g lives. The second game is
    // destroyed first and removes just its own temporary directory.
    Game next(fixture::SmallGame(), g.services.dataDir);
    EXPECT_EQ(next.manager->Coins(), 1000);
    EXPECT_EQ(next.manager->Gems(), 57);
    EXPECT_EQ(next.box(2, 3).count, 1);
    EXPECT_TRUE(next.manager->TutorialComplete());
}

// A crash or a kill loses at most a minute: frames running write the game once a minute of
// game time, and every save, pause included, carries the trusted clock's reading as the last
// visit, which the next run's clock starts from.
TEST(GameManagerSave, AutosavesEveryMinuteAndEverySaveStoresTheClock) {
    Game g;
    g.manager->SetTutorialComplete(true);
    g.manager->trustedClock().Anchor(*game::Extension::ParseDate("Sun, 06 Nov 2022 08:49:37 GMT"));
    for (int i = 0; i < 59 * 60; ++i) g.scene.Frame(1.f / 60);
    EXPECT_FALSE(Exists(g.savePath()));
    g.manager->AddCoins(900);
    for (int i = 0; i < 2 * 60; ++i) g.scene.Frame(1.f / 60);
    ASSERT_TRUE(Exists(g.savePath()));
    {
        Game next(fixture::SmallGame(), g.services.dataDir);
        EXPECT_EQ(next.manager->Coins(), 1000);
        EXPECT_EQ(next.model().LastLoginTime(), "Sun, 06 Nov 2022 08:50:37 GMT");
        // Until an answer, the next run's clock runs on from that visit, not trusted.
        EXPECT_FALSE(next.manager->trustedClock().Trusted());
        ASSERT_TRUE(next.manager->trustedClock().HasReading());
        EXPECT_EQ(game::Extension::FormatDate(next.manager->trustedClock().Now()), "Sun, 06 Nov 2022 08:50:37 GMT");
    }
    for (int i = 0; i < 30 * 60; ++i) g.scene.Frame(1.f / 60);
    g.scene.SendApplicationPause(true);
    Game after(fixture::SmallGame(), g.services.dataDir);
    EXPECT_EQ(after.model().LastLoginTime().substr(0, 22), "Sun, 06 Nov 2022 08:51");
}

TEST(GameManagerSave, FailedWriteIsShownAsAToastEachTime) {
    Game writable;
    const std::string blocker = writable.tempDir + "/not-a-directory";
    std::ofstream(blocker) << "x";
    Game g(fixture::SmallGame(), blocker);
    ASSERT_TRUE(g.manager->IsReady());
    g.manager->SetTutorialComplete(true);
    g.manager->AddCoins(5);

    g.scene.SendApplicationFocus(false);
    ASSERT_EQ(g.toaster.shown.size(), 1u);
    const std::string& text = g.toaster.shown[0];
    EXPECT_EQ(text.rfind("Save error:\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Save error:\n").size()) << "the reason is missing";
    EXPECT_EQ(g.manager->Coins(), 105);  // the game goes on with the model in memory

    g.scene.SendApplicationFocus(false);
    EXPECT_EQ(g.toaster.shown.size(), 2u);

    // Autosaves failing again every minute add no message; leaving still tells.
    for (int i = 0; i < 3 * 60 * 60; ++i) g.scene.Frame(1.f / 60);
    EXPECT_EQ(g.toaster.shown.size(), 2u);
    g.scene.SendApplicationFocus(false);
    EXPECT_EQ(g.toaster.shown.size(), 3u);
}

TEST(GameManagerSave, FailedWriteWithoutAToasterIsQuiet) {
    Game writable;
    const std::string blocker = writable.tempDir + "/not-a-directory";
    std::ofstream(blocker) << "x";
    Game g(fixture::SmallGame(), blocker);
    // Cleared after start-up, since the fixture installs its toaster while it is being built. The
    // fake one still exists and would record a message that reached it.
    g.services.toaster = nullptr;
    g.manager->SetTutorialComplete(true);
    g.scene.SendApplicationFocus(false);
    EXPECT_TRUE(g.toaster.shown.empty());
}

TEST(GameManagerIncome, CoinsPerSecondAddsEachPlanetsLevelBonus) {
    struct Case {
        const char* what;
        int level0, level1;
        double expected;
    };
    // Planet 0: 3 cats earning 8 (kind 3) and a titan pair (startIncome² growth);
    // planet 1: 4 cats of a kind made to earn 250, 1000 in all.
    const double titan = 16777216.0 * 2 * 2;
    // A level adds 1% for each step above 1: level 11 gives 10%, and level 5 gives 4%, so planet
    // 1's 1000 becomes 1040. The 24 is three cats at 8.
    for (const Case& c : {Case{"all at level 1", 1, 1, 24 + titan + 1000},
                          Case{"level 11 adds 10% to its own cats only", 11, 1, (24 + titan) * 1.1 + 1000},
                          Case{"the design's example", 1, 5, 24 + titan + 1040}}) {
        Game g;
        g.Populate(0, 3, 3, 3);
        g.Populate(0, 24, 24, 2);
        // Planet 1 is never opened here, yet its cats count towards the income.
        g.Populate(1, 0, 0, 4);
        g.kind(1, 0).startIncome = 250;
        g.planet(0).level = c.level0;
        g.planet(1).level = c.level1;
        EXPECT_DOUBLE_EQ(g.manager->GetCoinsPerSec(), c.expected) << c.what;
    }
    Game empty;
    EXPECT_EQ(empty.manager->GetCoinsPerSec(), 0);
}

TEST(GameManagerRewards, RandomRewardKindIsAHighOpenKindCappedAt20) {
    struct Case {
        int lastOpen;
        int expected;
    };
    // Planet 0 is the only planet with an open kind, so the choice has one possible outcome per
    // case: the highest open kind, but no higher than 20. With kinds up to 22 open the answer is
    // 20, and with kinds up to 4 it is 4.
    for (const Case& c : {Case{22, 20}, Case{4, 4}, Case{0, 0}, Case{24, 20}}) {
        Game g;
        // Opens the kinds with a count of zero, so a kind can be the reward without any cat of it
        // on the field.
        g.Populate(0, 0, c.lastOpen);
        // An open planet without an open kind has nothing to give and is never chosen.
        g.planet(1).isOpen = true;
        const game::AnimalData* kind = g.manager->GetRandomRewardAnimal();
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->index, c.expected) << "open up to " << c.lastOpen;
        EXPECT_EQ(kind->planetIndex, 0);
    }
    Game none;
    // Closes the one kind SmallGame opens, which leaves nothing to choose from.
    none.kind(0, 0).isOpen = false;
    EXPECT_EQ(none.manager->GetRandomRewardAnimal(), nullptr);
}

TEST(GameManagerField, CatsCountOnScreenBoxesOnTheirOwnPlanet) {
    Game g;
    g.scene.root().AddChild("AchievementController")->AddComponent<game::AchievementController>(*g.manager);
    GameManager& m = *g.manager;
    const game::AnimalData& onPlanet2 = *m.GetAnimalData(7, 2);
    EXPECT_EQ(onPlanet2.planetIndex, 2);

    game::BoxModel* box = m.AddBox(onPlanet2);
    ASSERT_EQ(box, &g.box(2, 7));
    EXPECT_EQ(box->count, 1);
    EXPECT_EQ(g.box(0, 7).count, 0);
    EXPECT_EQ(m.AddMissionBox(onPlanet2)->missionCount, 1);
    m.RemoveBox(*box);
    m.RemoveMissionBox(*box);
    EXPECT_EQ(box->count + box->missionCount, 0);

    // A cat of another planet's kind is not on the current planet: nothing changes.
    EXPECT_EQ(m.AddAnimal(onPlanet2), nullptr);
    EXPECT_EQ(g.kind(2, 7).count, 0);

    game::AnimalModel* cat = m.AddAnimal(*m.GetAnimalData(1));
    ASSERT_EQ(cat, &g.kind(0, 1));
    EXPECT_TRUE(cat->isOpen);
    EXPECT_EQ(m.GetAllOpenModelsCount(), 2);
    m.RemoveAnimal(*cat);
    EXPECT_EQ(cat->count, 0);
}

TEST(GameManagerQueries, FindWhatExistsAndReturnNoneOtherwise) {
    Game g;
    GameManager& m = *g.manager;
    const game::AnimalData* titan = m.GetAnimalData(24);
    ASSERT_NE(titan, nullptr);
    EXPECT_TRUE(titan->isGod);
    EXPECT_EQ(titan->roomIndex, 4);
    EXPECT_EQ(m.GetAnimalData(25), nullptr);
    EXPECT_EQ(m.GetAnimalData(-1), nullptr);
    EXPECT_EQ(m.GetAnimalData(0, 9), nullptr);
    EXPECT_EQ(m.GetAllAnimalModels(1).size(), 25u);
    EXPECT_EQ(m.GetAllAnimalModels(1)[24]->animalData->index, 24);
    EXPECT_TRUE(m.GetAllAnimalModels(9).empty());

    EXPECT_EQ(m.GetUpgradeModel(game::UpgradeType::MagnetTime), nullptr);
    g.planet(1).isOpen = true;
    m.SetPlanetIndex(1);
    EXPECT_EQ(m.GetUpgradeModel(game::UpgradeType::BoxTime), &g.planet(1).upgradeModels[0]);
    EXPECT_EQ(m.GetPiggyBank(), &g.planet(0).upgradeModels[1]);  // planet 0's, whatever is on screen
    m.SetPlanetIndex(9);
    EXPECT_EQ(m.PlanetIndex(), 1);
    EXPECT_EQ(m.GetOpenPlanets().size(), 2u);

    EXPECT_EQ(m.GetBooster(game::BoosterID::BoxTime), &g.model().boosterModels[2]);
    EXPECT_FALSE(m.HasActiveMission());
    g.model().missionModels[0].inWork = true;
    EXPECT_EQ(m.GetActiveMission(), &g.model().missionModels[0]);
}

TEST(GameManagerQueries, DiscoveredKindsStopAt51) {
    Game g;
    g.planet(0).discoveredKinds = 50;
    g.manager->CountDiscoveredKind();
    EXPECT_EQ(g.manager->DiscoveredKinds(), 51);
    g.manager->CountDiscoveredKind();
    EXPECT_EQ(g.manager->DiscoveredKinds(), 51);
    EXPECT_EQ(g.manager->FirstPlanetDiscoveredKinds(), 51);
}

TEST(GameManagerWallet, SubtractsOnlyWhatIsThereAndNotifies) {
    Game g;
    GameManager& m = *g.manager;
    std::vector<double> coins, gems;
    // The callbacks receive the new balance and not the change: spending 100 of 100 coins reports
    // 0, and adding 5 gems to 50 reports 55.
    g.model().playerModel.coinsChanged = [&](game::CurrencyValueType, double v) { coins.push_back(v); };
    g.model().playerModel.gemsChanged = [&](game::CurrencyValueType, double v) { gems.push_back(v); };

    // One more than the balance is refused as a whole, with no partial payment and no
    // notification; the exact balance, spent below, is accepted.
    m.SubCoins(101);
    m.SubGames(51);
    EXPECT_EQ(m.Coins(), 100);
    EXPECT_EQ(m.Gems(), 50);
    EXPECT_TRUE(coins.empty() && gems.empty());

    m.SubCoins(100);
    m.AddGems(5);
    m.AddCoins(std::nan(""));  // would make the saved balance unreadable
    EXPECT_EQ(m.Coins(), 0);
    EXPECT_EQ(m.Gems(), 55);
    EXPECT_EQ(coins, std::vector<double>{0});
    EXPECT_EQ(gems, std::vector<double>{55});
}
