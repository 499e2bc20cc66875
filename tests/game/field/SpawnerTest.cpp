/*
 * Follows boxes into the first room: when the countdown delivers one, when a full room stops it,
 * which kind arrives, how upgrades and boosters change the interval, and how boxes fly in, open
 * and get reused. Cats and boxes share eight places, and the plain interval is ten seconds. Tests
 * fill the model, call Start() to build the field from it, then advance time with Run(). The
 * recorder's firstRoomIsFull list keeps the results of the room tests in order, so it is cleared
 * before a step whose own results matter.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/field/FieldFixture.h"
#include "game/ui/effects/BoxPuffEffect.h"
#include "game/ui/effects/MissionBoxPuffEffect.h"
#include "game/models/BoosterModel.h"
#include "game/models/UpgradeModel.h"
#include "game/utils/Timer.h"

using fieldtest::FieldScene;

namespace {

const game::AnimalData& KindData(FieldScene& f, int k) { return *f.manager->GetAnimalData(k); }

TEST(Spawner, DeliversNothingBeforeTheTutorialEnds) {
    FieldScene f;
    f.Start();
    // Long enough for two intervals of ten seconds, so an empty room means that delivery is held
    // back and not merely late.
    f.Run(25);
    EXPECT_TRUE(f.Room(0).boxViews.empty());

    // The tutorial box is made by a direct call and does not wait for the countdown.
    game::BoxView* box = f.field.animalSpawner->SpawnTutorialBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(f.Box(0).count, 1);
    EXPECT_EQ(f.Room(0).boxViews.size(), 1u);

    f.manager->SetTutorialComplete(true);
    // Just past one interval, so exactly one ordinary box joins the tutorial box.
    f.Run(10.1f);
    EXPECT_EQ(f.Room(0).boxViews.size(), 2u);
}

TEST(Spawner, AFullFirstRoomStopsTheCountdownAndAFreedPlaceRestartsItInFull) {
    FieldScene f;
    f.Populate(0, 7);
    f.manager->SetTutorialComplete(true);
    f.Start();
    // The rebuild tested the room after every cat it placed.
    EXPECT_EQ(f.rec.firstRoomIsFull, std::vector<bool>(8, false));
    f.rec.firstRoomIsFull.clear();
    game::Timer& timer = *f.field.animalSpawner->spawnTimer;
    f.Run(4);
    EXPECT_NEAR(timer.GetProgress(), 0.4f, 0.01f);

    // The eighth cat fills the room. The countdown, 4 s into its 10, is both stopped and set back
    // to zero.
    f.field.animalSpawner->SpawnAnimal(KindData(f, 0), {0, 0});
    EXPECT_EQ(f.rec.firstRoomIsFull, (std::vector<bool>{true}));
    EXPECT_TRUE(timer.IsStop());
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0);
    f.Run(20);
    EXPECT_TRUE(f.Room(0).boxViews.empty());

    game::AnimalView& cat = f.Cat(0, 0);
    // The first call takes the cat off the model's count and the second takes its view out of the
    // room; both are needed to keep the two in step. Together they add a single entry to the
    // record.
    f.manager->RemoveAnimal(*cat.animalModel);
    cat.Remove();
    EXPECT_EQ(f.rec.firstRoomIsFull, (std::vector<bool>{true, false}));
    EXPECT_FALSE(timer.IsStop());
    // Had the countdown resumed where it stopped, a box would have come after 6 s. None at 9.9 s
    // and one at 10.1 s shows a full restart.
    f.Run(9.9f);
    EXPECT_TRUE(f.Room(0).boxViews.empty());
    f.Run(0.2f);
    EXPECT_EQ(f.Room(0).boxViews.size(), 1u);
}

// Opening a box when the room holds one item fewer than it can.
class OpenBoxBelowCapacity : public ::testing::TestWithParam<bool> {};

// Six cats and a box make seven items. Opening adds the new cat first, giving eight and a full
// room, and then removes the box, giving seven again. That brief full state stops the countdown
// and the next test restarts it, so its progress is lost.
TEST_P(OpenBoxBelowCapacity, CountsTheRoomFullForAMomentAndRestartsTheCountdown) {
    const bool mission = GetParam();
    FieldScene f;
    f.Populate(0, 6);
    if (mission) f.Box(1).missionCount = 1;
    else f.Box(1).count = 1;
    f.Kind(1).isOpen = true;
    f.manager->SetTutorialComplete(true);
    f.Start();
    // Halfway through the interval, so that the later fall to zero can be seen.
    f.Run(5);
    game::Timer& timer = *f.field.animalSpawner->spawnTimer;
    ASSERT_NEAR(timer.GetProgress(), 0.5f, 0.01f);
    ASSERT_EQ(f.BoxAt(0, 0).IsMission(), mission);
    // Copied before the tap, because the box leaves the room when opened and both the cat and the
    // puff must appear at this spot.
    const engine::Vec2 at = f.BoxAt(0, 0).node()->position().xy();
    // Out of the way of the finger.
    for (int i = 0; i < 6; ++i) f.Place(f.Cat(0, i), at.x > 0 ? -3.f : 3.f, -4.f + 1.5f * static_cast<float>(i));
    f.rec.firstRoomIsFull.clear();

    ASSERT_EQ(f.automation->TapBox(0, 0), "");

    // The cat is counted before the box goes.
    EXPECT_EQ(f.rec.firstRoomIsFull, (std::vector<bool>{true, false}));
    EXPECT_FALSE(timer.IsStop());
    EXPECT_NEAR(timer.GetProgress(), 0, 1e-6f);
    EXPECT_EQ(f.Box(1).count, 0);
    EXPECT_EQ(f.Box(1).missionCount, 0);
    EXPECT_EQ(f.Kind(1).count, 1);
    ASSERT_EQ(f.Room(0).animalViews.size(), 7u);
    EXPECT_EQ(f.Room(0).animalViews.back()->kindIndex(), 1);
    EXPECT_EQ(f.Room(0).animalViews.back()->node()->position().xy(), at);
    EXPECT_TRUE(f.Room(0).boxViews.empty());
    auto puffs = f.Playing<game::BoxPuffEffect>();
    auto missionPuffs = f.Playing<game::MissionBoxPuffEffect>();
    EXPECT_EQ(puffs.size(), mission ? 0u : 1u);
    ASSERT_EQ(missionPuffs.size(), mission ? 1u : 0u);
    // The kind of box decides which of the two effects plays, and the other must stay absent.
    const engine::Node* puff = mission ? missionPuffs[0]->node() : puffs[0]->node();
    EXPECT_EQ(puff->position().xy(), at);
    EXPECT_EQ(f.Played(game::Sounds::OpenBox), 1);
}

INSTANTIATE_TEST_SUITE_P(OrdinaryAndMission, OpenBoxBelowCapacity, ::testing::Bool());

TEST(Spawner, OnlyAForcedBoxGoesIntoAFullRoom) {
    FieldScene f;
    f.Populate(0, 8);
    f.Start();
    // Without the force flag the request is dropped whole: neither the model's count nor the views
    // change.
    f.field.animalSpawner->SpawnBox(KindData(f, 0));
    EXPECT_EQ(f.Box(0).count, 0);
    EXPECT_TRUE(f.Room(0).boxViews.empty());

    f.field.animalSpawner->SpawnBox(KindData(f, 0), true);
    EXPECT_EQ(f.Box(0).count, 1);
    EXPECT_EQ(f.Room(0).animalViews.size() + f.Room(0).boxViews.size(), 9u);
    // Nine items still count as full, so the room's test has to hold above eight and not only at
    // eight.
    EXPECT_TRUE(f.Room(0).CountsAsFull());
}

TEST(Spawner, TheCatInBoxUpgradeChoosesTheDeliveredKind) {
    FieldScene f;
    // Level 2 makes the main box carry kind 2. The level is set before Start(), and SpawnMainBox()
    // delivers without waiting for the countdown.
    f.manager->GetUpgradeModel(game::UpgradeType::CatInBox)->level = 2;
    f.Start();
    f.field.animalSpawner->SpawnMainBox();
    ASSERT_EQ(f.Room(0).boxViews.size(), 1u);
    EXPECT_EQ(f.BoxAt(0, 0).boxModel, &f.Box(2));
}

TEST(Spawner, UpgradeRestartsTheCountdownWhileTheBoosterOnlyChangesItsLength) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    f.Start();
    game::AnimalSpawner& spawner = *f.field.animalSpawner;
    f.Run(4);
    // About 6 s remain of the 10.
    const float left = spawner.spawnTimer->TimerValue();

    game::BoosterModel* booster = f.manager->GetBooster(game::BoosterID::BoxTime);
    booster->SetIsActive(true);
    // The booster halves the interval from 10 s to 5 s but leaves the remaining time alone, even
    // though 6 s is now longer than the whole interval.
    EXPECT_FLOAT_EQ(spawner.spawnTimer->MaxTimerValue(), 5);
    EXPECT_FLOAT_EQ(spawner.spawnTimer->TimerValue(), left);

    f.manager->GetUpgradeModel(game::UpgradeType::BoxTime)->Upgrade();
    // The upgrade shortens the plain interval to 9.2 s and the active booster halves it to 4.6 s.
    // Here the remaining time is set to the new length too, which is the restart.
    EXPECT_FLOAT_EQ(spawner.spawnTimer->MaxTimerValue(), 0.5f * 9.2f);
    EXPECT_FLOAT_EQ(spawner.spawnTimer->TimerValue(), 0.5f * 9.2f);

    // A field build for a planet starts at the plain interval, booster or not.
    f.manager->SetPlanetIndex(1);
    f.field.gameController->CreateView();
    EXPECT_FLOAT_EQ(spawner.spawnTimer->MaxTimerValue(), 10);
    booster->SetIsActive(false);
    // Switching the booster off must give the plain 10 s and not double an interval that was never
    // halved for this planet.
    EXPECT_FLOAT_EQ(spawner.spawnTimer->MaxTimerValue(), 10);
}

// The flight starts at y -10 and covers 50 units a second, so seconds is (landingY + 10) / 50:
// landing at 0 takes 0.2 s and landing at 15 takes 0.5 s.
struct FlyCase {
    float landingY;
    float seconds;
};

class BoxFlyIn : public ::testing::TestWithParam<FlyCase> {};

TEST_P(BoxFlyIn, RisesFromBelowAtFiftyUnitsASecond) {
    FieldScene f;
    f.Start();
    game::BoxView& box = *f.field.animalSpawner->SpawnTutorialBox();
    // Setting the position starts the flight: the box drops to y -10 at once and reaches the given
    // place only when the tween ends.
    box.SetPosition({1, GetParam().landingY});
    EXPECT_NEAR(box.flyTween.Duration(), GetParam().seconds, 1e-3f);
    EXPECT_FLOAT_EQ(box.node()->position().y, -10);
    // Stops 0.05 s before the expected landing; the next run ends 0.05 s after it.
    f.Run(GetParam().seconds - 0.05f);
    EXPECT_LT(box.node()->position().y, GetParam().landingY);
    f.Run(0.1f);
    EXPECT_EQ(box.node()->position().xy(), (engine::Vec2{1, GetParam().landingY}));
}

INSTANTIATE_TEST_SUITE_P(Heights, BoxFlyIn, ::testing::Values(FlyCase{0, 0.2f}, FlyCase{15, 0.5f}));

TEST(Spawner, ReusedBoxesComeBackOrdinary) {
    FieldScene f;
    f.Box(0).missionCount = 1;
    f.Start();
    ASSERT_TRUE(f.BoxAt(0, 0).IsMission());
    game::BoxView* box = &f.BoxAt(0, 0);
    ASSERT_EQ(f.automation->TapBox(0, 0), "");
    f.field.animalSpawner->SpawnBox(*f.manager->GetAnimalData(0));
    ASSERT_EQ(f.Room(0).boxViews.size(), 1u);
    // The same object comes back, so its mission state and sprite must have been reset on the way,
    // or an ordinary delivery would look like a mission box.
    EXPECT_EQ(&f.BoxAt(0, 0), box);
    EXPECT_FALSE(box->IsMission());
    EXPECT_EQ(box->_spriteRenderer->sprite, box->boxSprite[0]);
}

}  // namespace

TEST(Spawner, TapBoxPressesTheVisiblePartOfABoxUnderAnother) {
    FieldScene f;
    f.Box(1).count = 2;
    f.Kind(1).isOpen = true;
    f.Start();
    f.Run(2);  // landed
    game::BoxView& under = f.BoxAt(0, 0);
    game::BoxView& over = f.BoxAt(0, 1);
    const float roomY = f.Room(0).node()->position().y;
    under.node()->setPosition({0, roomY, -0.1f});
    over.node()->setPosition({0, roomY, -0.1f});
    f.Frame();
    // Exactly on top of each other: nothing of the lower one shows.
    const std::string covered = f.automation->TapBox(0, 0);
    EXPECT_NE(covered.find("covered by another object"), std::string::npos) << covered;

    // Moved aside by half its width and a little down (in front): its centre is still under it.
    const engine::Rect area = under.node()->GetComponent<engine::BoxCollider2D>()->bounds();
    // Take a box 2 by 2 centred on its node: the upper one moves to (1, -0.4) and spans x from 0
    // to 2 and y from -1.4 to 0.6 relative to the lower centre. That centre lies on its left edge,
    // while the lower box's left half is free.
    over.node()->setPosition({area.w * 0.5f, roomY - area.h * 0.2f, -0.1f});
    f.Frame();
    // Confirms that a press at the centre would reach the upper box, so the tap below succeeds
    // only by choosing another point.
    ASSERT_EQ(f.input->RaycastField(f.automation->ScreenPosition(under.node()->position())), over.node());
    ASSERT_EQ(f.automation->TapBox(0, 0), "");
    EXPECT_EQ(f.Kind(1).count, 1);
    ASSERT_EQ(f.Room(0).boxViews.size(), 1u);
    // The box left over is the upper one, so the tap opened the box it was asked for.
    EXPECT_EQ(f.Room(0).boxViews[0], &over);
}
