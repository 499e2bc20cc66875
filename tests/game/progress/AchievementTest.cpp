#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/controllers/AchievementController.h"
#include "game/events/GameEventRelay.h"
#include "game/events/OpenNewAnimal.h"
#include "game/progress/ProgressFixture.h"

using game::AchievementController;
using game::AchieveModel;
using game::AchieveType;

namespace {

// Positions in achiveModels, in the order in which ProgressGame() adds its rows. A row moved or
// inserted there shifts what these names address.
enum : size_t { TAP_1, TAP_3, MERGE_2, PROGRESS_2, OPEN_GAME_2 };

// Stands for the achievements button, which hides its badge when the scene starts.
class HidesBadgeOnStart : public engine::Component {
public:
    explicit HidesBadgeOnStart(std::vector<bool>& badge) : badge_(badge) {}
    void Start() override { badge_.push_back(false); }

private:
    std::vector<bool>& badge_;
};

class Achievements : public ::testing::Test {
protected:
    Achievements() {
        game.manager->SetTutorialComplete(true);
        engine::Node* button = game.scene.root().AddChild("AchievementButton");
        button->editRect() = engine::RectTransform::At({1, 1}, {80, 80}, {-60, -60});
        controller = game.scene.root().AddChild("AchievementController")->AddComponent<AchievementController>(*game.manager);
        controller->achievementButton = button;
        controller->hooks.alarmVisible = [this](bool v) { badge.push_back(v); };
        controller->hooks.executeAchievement = [this](engine::Vec3 from, engine::Vec3 to, const game::AchieveData& d) {
            flown.push_back(d.id);
            flyFrom = from;
            flyTo = to;
        };
        controller->hooks.playAchievementSound = [this] { ++sounds; };
    }

    AchieveModel& model(size_t i) { return game.model().achiveModels[i]; }

    // Declared before the game, so the sink is in place while the game is built and is removed
    // only after the game is destroyed.
    fixture::AnalyticsRecorder analytics;
    fixture::Game game{fixture::ProgressGame()};
    AchievementController* controller = nullptr;
    std::vector<bool> badge;
    std::vector<std::string> flown;
    // The start point begins away from zero, so a flight from the origin proves that the hook
    // wrote it.
    engine::Vec3 flyFrom{9, 9, 9}, flyTo{};
    int sounds = 0;
};

}  // namespace

TEST_F(Achievements, ATargetOfOneCompletesOnOneCall) {
    // One tap meets tap_1's target of 1 and leaves tap_3 at 1 of 3. The completion of tap_1 in
    // turn moves progress_2 to 1 of 2.
    controller->SetValue(AchieveType::TapOnAnimal, 1);

    EXPECT_TRUE(model(TAP_1).IsComplete);
    EXPECT_TRUE(model(TAP_1).IsOpen);
    EXPECT_TRUE(model(TAP_3).IsOpen);  // its successor is listed now
    EXPECT_EQ(model(TAP_3).value, 1);
    EXPECT_EQ(model(PROGRESS_2).value, 1);
    EXPECT_TRUE(controller->BadgeVisible());
    EXPECT_EQ(badge, std::vector<bool>{true});
    EXPECT_EQ(analytics.Ids("achievement_unlock"), std::vector<std::string>{"tap_1"});
    EXPECT_EQ(flown, std::vector<std::string>{"tap_1"});
    EXPECT_EQ(flyFrom.x, 0);
    EXPECT_EQ(flyFrom.y, 0);
    EXPECT_EQ(flyTo.x, 480);  // the button's centre on the 540x960 canvas
    EXPECT_EQ(flyTo.y, 900);
    EXPECT_EQ(sounds, 1);
}

TEST_F(Achievements, CountsOnlyTheirOwnKindAndStopAtCompletion) {
    controller->SetValue(AchieveType::MergeAnimal, 1);
    EXPECT_EQ(model(MERGE_2).value, 1);
    EXPECT_FALSE(model(MERGE_2).IsOpen);  // hidden ones count all the same
    EXPECT_EQ(model(TAP_1).value, 0);

    // The full amount is added and not cut to the target: tap_1 ends at 5 of 1, tap_3 at 5 of 3.
    // Both are then complete, so the next tap leaves them at 5.
    controller->SetValue(AchieveType::TapOnAnimal, 5);
    EXPECT_EQ(model(TAP_1).value, 5);
    EXPECT_EQ(model(TAP_3).value, 5);
    controller->SetValue(AchieveType::TapOnAnimal, 1);
    EXPECT_EQ(model(TAP_1).value, 5);
    EXPECT_EQ(model(TAP_3).value, 5);

    // No configured achievement of this kind.
    controller->SetValue(AchieveType::BuyPlanet, 1);
    // tap_1 moves progress_2 to 1 of 2. tap_3 moves it to 2 of 2, and that inner completion is
    // reported before tap_3's own.
    EXPECT_EQ(analytics.Ids("achievement_unlock"), (std::vector<std::string>{"tap_1", "progress_2", "tap_3"}));
}

// The controller remembers where each kind's achievements stand in the list; a list put in
// its place (a loaded game) is counted as it stands, not where the old one had them.
TEST_F(Achievements, AReplacedListIsCountedWhereItsAchievementsNowStand) {
    // Counting once before the swap gives the controller positions in the original order to
    // remember.
    controller->SetValue(AchieveType::MergeAnimal, 1);
    // Reversing keeps the length but moves tap_3 from index 1 to 3 and tap_1 from 0 to 4, while
    // merge_2 stays at 2. Taps counted at the old positions would land on open_game_2 and
    // progress_2 and leave tap_3 at 0.
    std::vector<AchieveModel> reordered(game.model().achiveModels.rbegin(), game.model().achiveModels.rend());
    game.model().achiveModels = std::move(reordered);
    controller->SetValue(AchieveType::MergeAnimal, 1);
    controller->SetValue(AchieveType::TapOnAnimal, 2);
    for (const AchieveModel& m : game.model().achiveModels) {
        if (m.achieveData->id == "merge_2" || m.achieveData->id == "tap_3") {
            EXPECT_EQ(m.value, 2) << m.achieveData->id;
        }
    }
}

// A kind still counts while one of its achievements is short of its target, whichever it is.
TEST_F(Achievements, AKindStillCountsUntilEveryAchievementOfItIsComplete) {
    EXPECT_TRUE(controller->StillCounts(AchieveType::TapOnAnimal));
    controller->SetValue(AchieveType::TapOnAnimal, 1);
    EXPECT_TRUE(model(TAP_1).IsComplete);
    EXPECT_TRUE(controller->StillCounts(AchieveType::TapOnAnimal)) << "tap_3 is not there yet";
    // 1 + 2 = 3 meets the target of tap_3, the last unfinished achievement of this kind.
    controller->SetValue(AchieveType::TapOnAnimal, 2);
    EXPECT_FALSE(controller->StillCounts(AchieveType::TapOnAnimal));
    EXPECT_FALSE(controller->StillCounts(AchieveType::BuyPlanet)) << "no achievement of the kind";
    // The tutorial holds counting back, but the achievements still wait for it.
    game.manager->SetTutorialComplete(false);
    EXPECT_TRUE(controller->StillCounts(AchieveType::MergeAnimal));
}

TEST_F(Achievements, ProgressCompletesOnTheNthOtherCompletionBeforeItIsReported) {
    controller->SetValue(AchieveType::TapOnAnimal, 1);
    controller->SetValue(AchieveType::MergeAnimal, 2);

    // merge_2 was hidden and no other achievement reveals it, so its own completion is what lists
    // it. The same holds for progress_2.
    EXPECT_TRUE(model(MERGE_2).IsOpen);
    EXPECT_TRUE(model(PROGRESS_2).IsComplete);
    EXPECT_TRUE(model(PROGRESS_2).IsOpen);
    // The progress step completes inside the merge achievement's completion, so it is told first.
    EXPECT_EQ(analytics.Ids("achievement_unlock"), (std::vector<std::string>{"tap_1", "progress_2", "merge_2"}));
    EXPECT_EQ(flown, (std::vector<std::string>{"tap_1", "progress_2", "merge_2"}));
    EXPECT_EQ(sounds, 3);
    EXPECT_EQ(controller->WaitingCount(), 3);
}

TEST_F(Achievements, NothingCountsDuringTheTutorial) {
    game.manager->SetTutorialComplete(false);
    controller->SetValue(AchieveType::TapOnAnimal, 1);
    game.scene.Frame(0.016f);  // the launch is not counted either
    for (const AchieveModel& m : game.model().achiveModels) EXPECT_EQ(m.value, 0) << m.achieveData->id;
    EXPECT_TRUE(analytics.Ids("achievement_unlock").empty());

    // Ignored, not queued.
    game.manager->SetTutorialComplete(true);
    controller->SetValue(AchieveType::MergeAnimal, 1);
    EXPECT_EQ(model(TAP_1).value, 0);
}

TEST_F(Achievements, EachLaunchCountsOnceAndLightsTheBadgeForWaitingRewards) {
    model(TAP_1).IsComplete = true;  // from an earlier run, not yet collected
    // The Start of this component switches the badge off during the first frame, so the next check
    // passes only if the controller lights the badge after that.
    game.scene.root().AddChild("Button")->AddComponent<HidesBadgeOnStart>(badge);
    game.scene.Frame(0.016f);
    EXPECT_EQ(badge.back(), true);
    // A further frame is not a further launch: open_game_2 stays at 1 of 2.
    game.scene.Frame(0.016f);
    EXPECT_EQ(model(OPEN_GAME_2).value, 1);
    EXPECT_TRUE(controller->BadgeVisible());

    // Setting the flag stands for collecting the reward. CheckAvaliableAchieves then looks for
    // waiting rewards again, finds none and turns the badge off.
    model(TAP_1).IsReceived = true;
    controller->CheckAvaliableAchieves();
    EXPECT_FALSE(controller->BadgeVisible());
    EXPECT_EQ(badge.back(), false);
    EXPECT_EQ(controller->WaitingCount(), 0);
}

TEST_F(Achievements, WaitingRewardsAreSortedFirst) {
    // merge_2 and open_game_2 are complete and not collected, so they move to the front. tap_3 is
    // complete but already received, so it ranks with the unfinished ones. Inside both groups the
    // list order is kept.
    model(MERGE_2).IsComplete = true;
    model(TAP_3).IsComplete = true;
    model(TAP_3).IsReceived = true;
    model(OPEN_GAME_2).IsComplete = true;
    std::vector<std::string> order;
    for (AchieveModel* m : AchievementController::GetSortedTask(game.model().achiveModels))
        order.push_back(m->achieveData->id);
    EXPECT_EQ(order, (std::vector<std::string>{"merge_2", "open_game_2", "tap_1", "tap_3", "progress_2"}));
}

TEST(AchievementsWithoutScene, ASuccessorOutsideTheListRevealsNothing) {
    auto data = fixture::ProgressGame();
    game::AchieveData stray;
    data->achiveDatas[0].whatOpen = &stray;
    fixture::Game game(std::move(data));
    game.manager->SetTutorialComplete(true);
    auto* controller = game.scene.root().AddChild("AchievementController")->AddComponent<AchievementController>(*game.manager);
    controller->SetValue(AchieveType::TapOnAnimal, 1);
    EXPECT_TRUE(game.model().achiveModels[TAP_1].IsComplete);
    EXPECT_FALSE(game.model().achiveModels[TAP_3].IsOpen);
}

TEST(AchievementsOfNewKinds, TheFirstCatOfAKindCountsAfterItIsReportedAndRaised) {
    auto data = fixture::ProgressGame();
    game::AchieveData& newKind = data->achiveDatas.emplace_back();
    newKind.name = newKind.id = "new_kind_1";
    newKind.achieveType = AchieveType::NewKind;
    newKind.needValue = 1;
    newKind.isOpen = true;
    fixture::AnalyticsRecorder analytics;
    fixture::Game game(std::move(data));
    game.manager->SetTutorialComplete(true);
    game.scene.root().AddChild("Relay")->AddComponent<game::GameEventRelay>()->Install(*game.manager);
    game.scene.root().AddChild("AchievementController")->AddComponent<AchievementController>(*game.manager);
    AchieveModel& counted = game.model().achiveModels.back();
    std::vector<int> valueWhenRaised;
    game.scene.events().Subscribe<game::OpenNewAnimal>(
        &valueWhenRaised, [&](const game::OpenNewAnimal&) { valueWhenRaised.push_back(counted.value); });

    const game::AnimalData* kind1 = game.manager->GetAnimalData(1);
    game.manager->AddAnimal(*kind1);
    game.manager->AddAnimal(*kind1);  // no longer new
    game.manager->AddAnimal(*game.manager->GetAnimalData(0));  // open from the start

    EXPECT_EQ(valueWhenRaised, std::vector<int>{0});
    EXPECT_TRUE(counted.IsComplete);
    EXPECT_EQ(counted.value, 1);
    std::vector<std::string> order;
    for (const auto& [name, params] : analytics.sink->events)
        if (name == "open_cat" || name == "achievement_unlock") order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"open_cat", "achievement_unlock"}));
}
