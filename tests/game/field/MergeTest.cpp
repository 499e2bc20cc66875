#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/field/AnimalMoving.h"
#include "game/field/GodView.h"
#include "game/field/WorldLabel.h"
#include "game/field/FieldFixture.h"
#include "game/utils/GameUtils.h"
#include "game/ui/effects/PopUpActor.h"
#include "game/ui/effects/PuffFx.h"

using fieldtest::FieldScene;
using game::AchieveType;

namespace {

// Two cats of a kind d units apart in room 0; the first one is tapped.
struct ReachCase {
    float distance;
    bool merges;
};

class MergeReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(MergeReach, MergesWithinTheSmallerSideOfTheSprite) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    f.Populate(2, 2);
    f.Start();
    f.Place(f.Cat(0, 0), -1, 0);
    // On one spot the tapped cat stands a hair in front.
    f.Place(f.Cat(0, 1), -1 + GetParam().distance, GetParam().distance == 0 ? 0.001f : 0.f);
    f.Frame();
    const double coins = f.Coins();

    ASSERT_EQ(f.automation->TapCat(0, 0), "");

    EXPECT_EQ(f.Kind(2).count, GetParam().merges ? 0 : 2);
    EXPECT_EQ(f.Kind(3).count, GetParam().merges ? 1 : 0);
    EXPECT_EQ(f.Room(0).animalViews.size(), GetParam().merges ? 1u : 2u);
    EXPECT_EQ(f.Played(game::Sounds::CatVorbel), GetParam().merges ? 1 : 0);
    EXPECT_EQ(f.Playing<game::PuffFx>().size(), GetParam().merges ? 1u : 0u);
    EXPECT_DOUBLE_EQ(f.Planet().currentExp, GetParam().merges ? 1 : 0);
    EXPECT_EQ(f.Achieved(AchieveType::MergeAnimal), GetParam().merges ? 1 : 0);
    // Found or not, the tap pays one second of the kind's income.
    EXPECT_DOUBLE_EQ(f.Coins(), coins + f.Kind(2).Income());
    EXPECT_EQ(f.Achieved(AchieveType::TapOnAnimal), 1);
}

// The cats are 2 x 1.6 units.
INSTANTIATE_TEST_SUITE_P(Distances, MergeReach,
                         ::testing::Values(ReachCase{1.6f, true}, ReachCase{1.61f, false}, ReachCase{0.f, true}));

TEST(Merge, PartnerIsTheFirstInListOrderNotTheNearest) {
    FieldScene f;
    f.Populate(1, 3);
    f.Start();
    game::AnimalView* first = &f.Cat(0, 0);
    game::AnimalView* nearest = &f.Cat(0, 1);
    game::AnimalView* dropped = &f.Cat(0, 2);
    f.Place(*first, 1.5f, 0);
    f.Place(*nearest, -0.5f, 0);
    // In front of both, so the tap reaches it.
    f.Place(*dropped, 0, -0.001f);
    f.Frame();

    ASSERT_EQ(f.automation->TapCat(0, 2), "");

    ASSERT_EQ(f.Room(0).animalViews.size(), 2u);
    EXPECT_EQ(f.Room(0).animalViews[0], nearest);
    EXPECT_EQ(f.Room(0).animalViews[1]->kindIndex(), 2);
    // The new cat stands between the two that merged.
    EXPECT_NEAR(f.Room(0).animalViews[1]->node()->position().x, 0.75f, 1e-5f);
}

TEST(Merge, MagnetHeldCatsAreNeitherDroppedNorPartners) {
    FieldScene f;
    f.Populate(0, 2);
    f.Start();
    f.Place(f.Cat(0, 0), 0, 0);
    f.Place(f.Cat(0, 1), 1, 0);
    // One unit apart is well within reach, so the hold alone prevents the merge. The second half
    // swaps the roles and holds the cat being released.
    f.Cat(0, 1).SetIsMagnet(true);
    ASSERT_EQ(f.automation->TapCat(0, 0), "");
    EXPECT_EQ(f.Kind(0).count, 2);

    f.Cat(0, 1).SetIsMagnet(false);
    f.Cat(0, 0).SetIsMagnet(true);
    const double coins = f.Coins();
    ASSERT_EQ(f.automation->TapCat(0, 0), "");
    // A held cat ignores the release altogether: no merge, no coins.
    EXPECT_EQ(f.Kind(0).count, 2);
    EXPECT_DOUBLE_EQ(f.Coins(), coins);
}

// Two cats of kind 5 merge into kind 6, which lives in room 1.
class MergeIntoNextRoom : public ::testing::TestWithParam<bool> {};

TEST_P(MergeIntoNextRoom, NeedsSpaceThere) {
    const bool nextRoomFull = GetParam();
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    f.Populate(5, 2);
    if (nextRoomFull) f.Populate(6, 8);
    f.Start();
    f.Place(f.Cat(0, 0), 0, 0);
    f.Place(f.Cat(0, 1), 1, 0);
    const double coins = f.Coins();

    ASSERT_EQ(f.automation->DragCat(0, 0, 1), "");

    // Only the merge itself depends on space: without it the pair stays and one full-room notice
    // is recorded, while the drop's other effects happen in both cases.
    EXPECT_EQ(f.rec.roomIsFull, nextRoomFull ? 1 : 0);
    EXPECT_EQ(f.Kind(5).count, nextRoomFull ? 2 : 0);
    EXPECT_EQ(f.Room(0).animalViews.size(), nextRoomFull ? 2u : 0u);
    EXPECT_EQ(f.Kind(6).count, nextRoomFull ? 8 : 1);
    EXPECT_EQ(f.Room(1).animalViews.size(), nextRoomFull ? 8u : 1u);
    EXPECT_EQ(f.FlyingCats(), nextRoomFull ? std::vector<std::string>{} : std::vector<std::string>{"cat_p0_k6"});
    // Refused or not, the drop sounds, puffs, steps the scale and pays.
    EXPECT_EQ(f.Played(game::Sounds::CatVorbel), 1);
    EXPECT_EQ(f.Playing<game::PuffFx>().size(), 1u);
    EXPECT_DOUBLE_EQ(f.Planet().currentExp, 1);
    EXPECT_DOUBLE_EQ(f.Coins(), coins + f.Kind(5).Income());
    EXPECT_EQ(f.Achieved(AchieveType::MergeAnimal), nextRoomFull ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Room1, MergeIntoNextRoom, ::testing::Bool());

// The merge is counted before the player hears and sees it and before the scale moves: an
// achievement it completes sounds first, as when the merger made these calls itself.
TEST(Merge, CountsComeBeforeTheSoundThePuffAndTheScale) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    f.Populate(0, 2);
    f.Start();
    std::vector<std::string> seenAtCount;
    f.achievements->hooks.playAchievementSound = [&] {
        seenAtCount.push_back("sounds " + std::to_string(f.Played(game::Sounds::CatVorbel)) + ", puffs " +
                              std::to_string(f.Playing<game::PuffFx>().size()) + ", scale " +
                              std::to_string(f.Planet().currentExp));
    };
    f.Place(f.Cat(0, 0), 0, 0);
    f.Place(f.Cat(0, 1), 1, 0);

    ASSERT_EQ(f.automation->DragCat(0, 0, 1), "");

    EXPECT_EQ(seenAtCount, std::vector<std::string>{"sounds 0, puffs 0, scale 0.000000"});
    EXPECT_EQ(f.Played(game::Sounds::CatVorbel), 1);
    EXPECT_EQ(f.Playing<game::PuffFx>().size(), 1u);
    EXPECT_DOUBLE_EQ(f.Planet().currentExp, 1);
}

TEST(Merge, SameRoomMergeAtTheMidpointNeedsNoSpace) {
    FieldScene f;
    f.Populate(4, 2);
    f.Populate(0, 6);
    f.Start();
    ASSERT_TRUE(f.Room(0).CountsAsFull());
    // Views are listed by kind, not in the order of the Populate calls, so the two of kind 4
    // follow the six of kind 0 at indices 6 and 7.
    game::AnimalView& a = f.Cat(0, 6);
    game::AnimalView& b = f.Cat(0, 7);
    ASSERT_EQ(a.kindIndex(), 4);
    // About 1.41 apart, within reach. Two cats out and one in take the room from 8 to 7, so being
    // full is no obstacle; the midpoint of (-2, -1) and (-1, 0) is (-1.5, -0.5).
    f.Place(a, -2, -1);
    f.Place(b, -1, 0);

    ASSERT_EQ(f.automation->TapCat(0, 7), "");

    EXPECT_EQ(f.rec.roomIsFull, 0);
    EXPECT_EQ(f.Kind(4).count, 0);
    EXPECT_EQ(f.Kind(5).count, 1);
    ASSERT_EQ(f.Room(0).animalViews.size(), 7u);
    const engine::Vec3 made = f.Room(0).animalViews.back()->node()->position();
    EXPECT_NEAR(made.x, -1.5f, 1e-5f);
    EXPECT_NEAR(made.y, -0.5f, 1e-5f);
    EXPECT_TRUE(f.FlyingCats().empty());
}

TEST(Merge, TwoTitanMergesMakeOneViewWithACount) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    f.Populate(23, 4);
    f.Start();
    ASSERT_EQ(f.automation->ShowRoom(3), "");
    // Two pairs, each cat's side in sight.
    for (int i = 0; i < 4; ++i) f.Place(f.Cat(3, i), -3.f + 6.f * static_cast<float>(i / 2) + 0.8f * (i % 2), 0);
    f.Frame();

    ASSERT_EQ(f.automation->DragCat(3, 0, 1), "");
    EXPECT_EQ(f.Kind(23).count, 2);
    EXPECT_EQ(f.Kind(24).count, 1);
    ASSERT_EQ(f.Room(4).animalViews.size(), 1u);
    auto* titan = dynamic_cast<game::GodView*>(f.Room(4).animalViews[0]);
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(titan->countText->text, "1");
    EXPECT_EQ(f.Achieved(AchieveType::OpenGodAnimal), 1);
    EXPECT_EQ(f.FlyingCats(), std::vector<std::string>{"cat_p0_k24"});

    ASSERT_EQ(f.automation->DragCat(3, 0, 1), "");
    EXPECT_EQ(f.Kind(23).count, 0);
    EXPECT_EQ(f.Kind(24).count, 2);
    ASSERT_EQ(f.Room(4).animalViews.size(), 1u);
    EXPECT_EQ(f.Room(4).animalViews[0], titan);
    EXPECT_EQ(titan->countText->text, "2");
    EXPECT_EQ(f.Achieved(AchieveType::OpenGodAnimal), 1);
    EXPECT_EQ(f.Achieved(AchieveType::MergeAnimal), 2);
    EXPECT_FALSE(f.Room(4).CountsAsFull());
}

TEST(Merge, TapOnTheTitanPaysItsIncomeTimesItsCount) {
    FieldScene f;
    f.Populate(24, 5);
    f.Start();
    ASSERT_EQ(f.Room(4).animalViews.size(), 1u);
    auto* titan = dynamic_cast<game::GodView*>(f.Room(4).animalViews[0]);
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(titan->countText->text, "5");
    // Placed at the centre, it has begun to bob from the top of its path.
    EXPECT_FLOAT_EQ(titan->node()->position().x, f.Room(4).bounds.Center().x);

    ASSERT_EQ(f.automation->ShowRoom(4), "");
    const double coins = f.Coins();
    ASSERT_EQ(f.automation->TapCat(4, 0), "");
    EXPECT_DOUBLE_EQ(f.Coins(), coins + 5 * f.Kind(24).startIncome);
    // Without this, an income of zero would let the coin check pass for any count.
    EXPECT_GT(f.Kind(24).startIncome, 0);
}

TEST(Merge, TapShowsTheIncomePopupAndSquashesAtOnce) {
    FieldScene f;
    f.Populate(0, 1);
    f.Start();
    ASSERT_EQ(f.automation->TapCat(0, 0), "");
    auto popups = f.Playing<game::PopUpActor>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->label->text, "+ " + game::GameUtils::FormatPrice(f.Cat(0, 0).animalModel->Income(), true));
    f.Run(0.15f);
    EXPECT_GT(f.Cat(0, 0).node()->localScale().x, 1.05f);

    // A new income shows in the next pop-up.
    f.Run(1.f);
    // The second that just ran lets the first pop-up end, so the search finds the new one alone.
    // An income of 1500 is shown as 1.5K.
    f.Cat(0, 0).animalModel->startIncome = 1500;
    ASSERT_EQ(f.automation->TapCat(0, 0), "");
    popups = f.Playing<game::PopUpActor>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->label->text, "+ 1.5K");
}

TEST(Drag, ClampsTheCatAtTheRoomsEdgeAndPausesItsWalk) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    f.Populate(0, 1);
    f.Start();
    game::AnimalView& cat = f.Cat(0, 0);
    f.Place(cat, 0, 0);
    auto* moving = cat.node()->GetComponent<game::AnimalMoving>();
    const engine::Vec2 start = f.automation->ScreenPosition(cat.node()->position());

    f.input->Down(0, start);
    // Twenty pixels are enough to turn the press into a drag, and dragging disables the walk until
    // release.
    f.input->Move(0, start + engine::Vec2{20, 0});
    EXPECT_TRUE(cat.IsDrag());
    EXPECT_FALSE(moving->enabled());
    // Far beyond the top-left corner of the window.
    f.input->Move(0, {-200, -300});
    const game::Rectangle& bounds = f.Room(0).bounds;
    // Screen y grows downward and world y upward, so the top-left corner is the lowest x and the
    // highest y.
    EXPECT_FLOAT_EQ(cat.node()->position().x, bounds.X());
    EXPECT_FLOAT_EQ(cat.node()->position().y, bounds.MaxY());
    f.input->Up(0, {-200, -300});

    EXPECT_FALSE(cat.IsDrag());
    EXPECT_TRUE(moving->enabled());
    EXPECT_EQ(cat.node()->localScale(), (engine::Vec3{1, 1, 1}));
    // A drag that ends without a partner still counts as a tap.
    EXPECT_EQ(f.Achieved(AchieveType::TapOnAnimal), 1);
}

TEST(Drag, TheDraggedCatIsDrawnOverEveryOtherAndBackInItsRowWhenLetGo) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    f.Populate(0, 1);
    f.Populate(1, 1);
    f.Start();
    game::AnimalView& back = f.Cat(0, 0);
    game::AnimalView& front = f.Cat(0, 1);
    const game::Rectangle& bounds = f.Room(0).bounds;
    f.Place(back, bounds.X(), bounds.MaxY());
    f.Place(front, bounds.X() + bounds.Width(), bounds.Y());
    f.Frame();
    auto order = [](game::AnimalView& v) -> int { return v.node()->GetComponent<engine::SpriteRenderer>()->SortKey().order; };
    ASSERT_LT(order(back), order(front));

    const engine::Vec2 start = f.automation->ScreenPosition(back.node()->position());
    f.input->Down(0, start);
    f.input->Move(0, start + engine::Vec2{0, 20});
    f.Frame();
    EXPECT_GT(order(back), order(front));
    f.input->Up(0, start + engine::Vec2{0, 20});
    f.Frame();
    EXPECT_LT(order(back), order(front));
}

}  // namespace
