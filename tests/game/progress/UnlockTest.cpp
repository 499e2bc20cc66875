#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "game/controllers/NothingToDo.h"
#include "game/controllers/ProgressManager.h"
#include "game/currency/RecordingSink.h"
#include "game/field/FieldFixture.h"
#include "game/models/UpgradeModel.h"
#include "game/services/Analytics.h"
#include "game/ui/controls/AlarmUI.h"
#include "game/ui/controls/ObjectWithAlarm.h"

using fieldtest::FieldScene;
using game::UpgradeType;

namespace {

// The progress unlocks over four hidden main buttons, each with a hidden badge, and the shop
// and upgrade badges.
struct Unlocks {
    explicit Unlocks(FieldScene& f) : f(f) {
        progress = f.scene.root().AddChild("ProgressManager")->AddComponent<game::ProgressManager>(*f.manager);
        progress->settingsBtn = Button("SettingsButton");
        progress->upgradeBtn = Button("UpgradesButton");
        progress->boostBtn = Button("BoostersButton");
        progress->mapBtn = Button("MapButton");
        progress->upgradeAlarm = Badge(*f.scene.root().AddChild("UpgradeBadgeHolder"));
        progress->shopAlarm = Badge(*f.scene.root().AddChild("ShopBadgeHolder"));
    }
    game::ObjectWithAlarm* Button(const std::string& name) {
        engine::Node* node = f.scene.root().AddChild(name);
        auto* button = node->AddComponent<game::ObjectWithAlarm>();
        button->alarmUi = Badge(*node);
        node->SetActive(false);
        return button;
    }
    static game::AlarmUI* Badge(engine::Node& parent) {
        engine::Node* node = parent.AddChild("Alarm");
        node->SetActive(false);
        return node->AddComponent<game::AlarmUI>();
    }
    // The next kind not yet open on the current planet, obtained as a box would give it.
    void Discover() {
        for (int k = 0; k < 24; ++k)
            if (!f.Kind(k).isOpen) {
                f.field.animalSpawner->SpawnAnimal(*f.manager->GetAnimalData(k), {0, 0});
                return;
            }
    }
    // "button" / "button+badge" / "" for hidden.
    static std::string State(const game::ObjectWithAlarm* b) {
        if (!b->ActiveSelf()) return "";
        return b->alarmUi->IsActive() ? "button+badge" : "button";
    }

    FieldScene& f;
    game::ProgressManager* progress = nullptr;
};

// countAtLaunch is stored before Start and the discoveries follow it; the four texts are the
// results expected from State().
struct ButtonCase {
    int countAtLaunch;
    int discoveries;
    const char* settings;
    const char* upgrades;
    const char* boosters;
    const char* map;
};

class MainButtons : public ::testing::TestWithParam<ButtonCase> {};

// The count that reaches a threshold earns the button with its badge; a count already past it
// (a relaunch) shows the button quietly.
TEST_P(MainButtons, FollowTheFirstPlanetsDiscoveries) {
    const ButtonCase& c = GetParam();
    FieldScene f;
    Unlocks u(f);
    f.manager->GetPlanet(0)->discoveredKinds = c.countAtLaunch;
    f.Start();
    for (int i = 0; i < c.discoveries; ++i) u.Discover();
    EXPECT_EQ(f.manager->FirstPlanetDiscoveredKinds(), c.countAtLaunch + c.discoveries);
    EXPECT_EQ(Unlocks::State(u.progress->settingsBtn), c.settings);
    EXPECT_EQ(Unlocks::State(u.progress->upgradeBtn), c.upgrades);
    EXPECT_EQ(Unlocks::State(u.progress->boostBtn), c.boosters);
    EXPECT_EQ(Unlocks::State(u.progress->mapBtn), c.map);
}

// The marks are 2 for settings, 4 for upgrades, 5 for boosters and 12 for the map. With 3 at
// launch and two discoveries the count passes 4 and then 5, so both of those buttons carry a
// badge, and the one earned first keeps it. The settings button was passed before launch and has
// none.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, MainButtons,
    ::testing::Values(ButtonCase{0, 1, "", "", "", ""}, ButtonCase{1, 1, "button+badge", "", "", ""},
                      ButtonCase{3, 0, "button", "", "", ""}, ButtonCase{3, 1, "button", "button+badge", "", ""},
                      ButtonCase{3, 2, "button", "button+badge", "button+badge", ""},
                      ButtonCase{11, 1, "button", "button", "button", "button+badge"},
                      // At launch a count equal to a mark still counts as just earned.
                      ButtonCase{12, 0, "button", "button", "button", "button+badge"},
                      ButtonCase{40, 0, "button", "button", "button", "button"}));

// The single discovery in the test raises the count by one, so it is countBefore + 1 that has to
// equal the mark.
struct UpgradeCase {
    int countBefore;
    UpgradeType type;
    bool unlocks;
};

class UpgradeUnlocks : public ::testing::TestWithParam<UpgradeCase> {};

// Only the discovery that brings the count to the mark unlocks: a count that passes it at
// launch or goes beyond it does not.
TEST_P(UpgradeUnlocks, OnTheDiscoveryThatMeetsTheCount) {
    const UpgradeCase& c = GetParam();
    FieldScene f;
    Unlocks u(f);
    f.Planet().discoveredKinds = c.countBefore;
    f.Start();
    u.Discover();
    EXPECT_EQ(f.manager->GetUpgradeModel(c.type)->IsAvailable(), c.unlocks);
    EXPECT_EQ(u.progress->upgradeAlarm->IsActive(), c.unlocks);
}

// The marks are 6 for PiggyBankTime, 8 for MagnetTime, 10 for MixingScale and 12 for CatInBox. For
// MagnetTime, 7 + 1 = 8 unlocks, while 6 + 1 = 7 falls short and 8 + 1 = 9 is already past it.
INSTANTIATE_TEST_SUITE_P(Counts, UpgradeUnlocks,
                         ::testing::Values(UpgradeCase{5, UpgradeType::PiggyBankTime, true},
                                           UpgradeCase{7, UpgradeType::MagnetTime, true},
                                           UpgradeCase{8, UpgradeType::MagnetTime, false},
                                           UpgradeCase{6, UpgradeType::MagnetTime, false},
                                           UpgradeCase{9, UpgradeType::MixingScale, true},
                                           UpgradeCase{11, UpgradeType::CatInBox, true},
                                           UpgradeCase{12, UpgradeType::CatInBox, false}));

TEST(Unlocks, ASecondPlanetCountsItsOwnUpgradesButNotTheButtons) {
    FieldScene f;
    Unlocks u(f);
    f.manager->GetPlanet(1)->isOpen = true;
    f.manager->SetPlanetIndex(1);
    f.manager->GetPlanet(1)->discoveredKinds = 7;
    f.Start();
    u.Discover();
    EXPECT_EQ(f.manager->GetPlanet(1)->discoveredKinds, 8);
    EXPECT_EQ(f.manager->GetPlanet(0)->discoveredKinds, 0);
    EXPECT_TRUE(f.manager->GetPlanet(1)->upgradeModels[2].IsAvailable());
    EXPECT_FALSE(f.manager->GetPlanet(0)->upgradeModels[2].IsAvailable());
    EXPECT_EQ(Unlocks::State(u.progress->settingsBtn), "");
}

TEST(Unlocks, DiscoveriesStopCountingAtFiftyOne) {
    FieldScene f;
    Unlocks u(f);
    f.Planet().discoveredKinds = 50;
    f.Start();
    u.Discover();
    u.Discover();
    EXPECT_EQ(f.Planet().discoveredKinds, 51);
}

TEST(Unlocks, ShopBadgeFromTheFifthOpenKind) {
    FieldScene f;
    Unlocks u(f);
    // Four open kinds at launch are one short of the mark; the discovery below makes five.
    for (int k = 0; k < 4; ++k) f.Populate(k, 1);
    f.Start();
    EXPECT_FALSE(u.progress->shopAlarm->IsActive());
    u.Discover();
    EXPECT_TRUE(u.progress->shopAlarm->IsActive());
}

TEST(Unlocks, EveryMergeReportsIncomeAndBalances) {
    // This pointer keeps the recorder alive after Analytics lets go of it, so its contents can be
    // read below.
    auto sink = std::make_shared<fixture::RecordingSink>();
    game::Analytics::SetSink(sink);
    FieldScene f;
    Unlocks u(f);
    f.Populate(1, 2);
    f.Start();
    f.Place(f.Cat(0, 0), 0, 0);
    // Two cats of one kind are set half a unit apart, so the tap on the first merges them. An
    // empty text from TapCat means that it worked.
    f.Place(f.Cat(0, 1), 0.5f, 0);
    ASSERT_EQ(f.automation->TapCat(0, 0), "");
    game::Analytics::SetSink(nullptr);
    std::vector<std::string> names;
    for (auto& [name, value] : sink->properties) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"income", "gems", "money"}));
    // The reported money is one income of kind 1 below the final balance, so the report goes out
    // before that income is added.
    EXPECT_EQ(sink->properties[2].second, game::Analytics::NumberText(f.Coins() - f.Kind(1).Income()));
}

TEST(Idle, TenUntouchedSecondsCountEveryFrameUntilATouch) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    auto* idle = f.scene.root().AddChild("NothingToDo")->AddComponent<game::NothingToDo>();
    f.Start();
    // 39 frames bring the timer to 9.75 s, one frame short of the mark.
    f.Run(9.75f, 0.25f);
    EXPECT_EQ(f.Achieved(game::AchieveType::NothingToDo10), 0);
    // The two frames at 10 s and 10.25 s add 10 each, which makes 20. The frame that lands exactly
    // on 10 s counts.
    f.Run(0.5f, 0.25f);
    EXPECT_EQ(f.Achieved(game::AchieveType::NothingToDo10), 20);
    f.input->Down(0, {10, 10});
    // The frame has to run while the touch is down, so that the counter sees it and goes back to
    // 0. The second that follows is far too short to count again.
    f.Frame(0.25f);
    f.input->Up(0, {10, 10});
    EXPECT_FLOAT_EQ(idle->timer, 0);
    f.Run(1, 0.25f);
    EXPECT_EQ(f.Achieved(game::AchieveType::NothingToDo10), 20);
    EXPECT_EQ(f.Achieved(game::AchieveType::NothingToDo25), 0);
}

// With both idle achievements complete the counter sleeps; a press wakes it, and it then acts
// as if it had looked every frame: a touch still held at its step starts a new stretch, a tap
// over before it comes changes nothing.
TEST(Idle, SleepsOnceBothAreCompleteUntilAPress) {
    struct Case {
        const char* what;
        bool heldIntoTheFrame;
        int countedAfterTwelveSeconds;
    };
    const Case cases[] = {{"touch held into the frame", true, 10 * 9}, {"tap over before the frame", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldScene f;
        f.manager->SetTutorialComplete(true);
        auto* idle = f.scene.root().AddChild("NothingToDo")->AddComponent<game::NothingToDo>();
        // Gathers pointers to the models of both idle kinds. They point into the game's own list,
        // so writing through them changes what the counter works on.
        auto idleModels = [&] {
            std::vector<game::AchieveModel*> out;
            for (game::AchieveModel& m : f.manager->gameModel().achiveModels)
                if (m.achieveData && (m.achieveData->achieveType == game::AchieveType::NothingToDo10 ||
                                      m.achieveData->achieveType == game::AchieveType::NothingToDo25))
                    out.push_back(&m);
            return out;
        };
        // Leaves 25 to go on both: a single step for the 25 s achievement, three steps of 10 for
        // the 10 s one.
        for (game::AchieveModel* m : idleModels()) m->value = m->achieveData->needValue - 25;
        f.Start();
        f.Run(10, 0.25f);
        EXPECT_FALSE(idle->asleep()) << "the 25 s achievement still counts";
        // The time reaches 25.25 s. The 10 s achievement finishes soon after its mark, the other
        // on the frame at 25 s, and with nothing left to count the counter goes to sleep.
        f.Run(15.25f, 0.25f);
        for (game::AchieveModel* m : idleModels()) EXPECT_TRUE(m->IsComplete);
        EXPECT_TRUE(idle->asleep());
        // Counting again now would show whether a frame without a touch slipped through.
        for (game::AchieveModel* m : idleModels()) m->IsComplete = false, m->value = 0;
        // Although both achievements are open again, the sleeping counter adds nothing here, since
        // only a press wakes it.
        f.Run(5, 0.25f);
        f.input->Down(0, {10, 10});
        if (c.heldIntoTheFrame) f.Frame(0.25f);
        f.input->Up(0, {10, 10});
        f.Frame(0.25f);
        // Together with the frame before it this makes 12 s. After a held touch the frames from 10
        // s to 12 s count, (12 - 10) / 0.25 + 1 = 9 of them at 10 each, so 90.
        f.Run(11.75f, 0.25f);
        EXPECT_EQ(f.Achieved(game::AchieveType::NothingToDo10), c.countedAfterTwelveSeconds);
        EXPECT_EQ(idle->asleep(), !c.heldIntoTheFrame);
    }
}

// An idle stretch that begins in the tutorial counts from the moment the tutorial ends,
// without a touch in between.
TEST(Idle, AnIdleStretchCountsOnceTheTutorialEnds) {
    FieldScene f;
    f.manager->SetTutorialComplete(false);
    f.scene.root().AddChild("NothingToDo")->AddComponent<game::NothingToDo>();
    f.Start();
    // The timer passes 10 s during the tutorial but nothing is counted. It keeps its 12 s, so the
    // next two frames add 10 each at once.
    f.Run(12, 0.25f);
    EXPECT_EQ(f.Achieved(game::AchieveType::NothingToDo10), 0);
    f.manager->SetTutorialComplete(true);
    f.Run(0.5f, 0.25f);
    EXPECT_EQ(f.Achieved(game::AchieveType::NothingToDo10), 20);
    // The timer goes on from 12.5 s to 27.5 s. Both ends of the span from 25 s count, so it holds
    // 2.5 / 0.25 + 1 = 11 frames.
    f.Run(15, 0.25f);
    EXPECT_EQ(f.Achieved(game::AchieveType::NothingToDo25), 11 * 25);  // from 25 s to 27.5 s
}

}  // namespace
