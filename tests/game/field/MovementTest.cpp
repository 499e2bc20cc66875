#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/field/AnimalMoving.h"
#include "game/field/FieldFixture.h"
#include "game/ui/windows/GameUI.h"
#include "game/ui/windows/NewAnimalWindow.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/field/GodMoving.h"
#include "game/models/BoosterModel.h"
#include "game/utils/GameUtils.h"

using fieldtest::FieldScene;

namespace {

TEST(FieldLayering, CatsStandInFrontOfThoseWhoseFeetAreHigher) {
    FieldScene f;
    f.Populate(0, 2);
    f.Start();
    f.Place(f.Cat(0, 0), -2, 1.00f);
    f.Place(f.Cat(0, 1), 2, 1.01f);
    const engine::DrawKey lower = f.Cat(0, 0).spriteRenderer->SortKey();
    const engine::DrawKey upper = f.Cat(0, 1).spriteRenderer->SortKey();
    // The sprites are 1.6 units high.
    EXPECT_EQ(lower.order, -20);
    EXPECT_EQ(lower.order - upper.order, 1);
    EXPECT_NEAR(lower.depth, (1.00f - 10) / 100, 1e-6f);
}

TEST(FieldLayering, ADraggedCatIsDrawnOverTheOthersUntilLetGo) {
    FieldScene f;
    f.Populate(0, 1);
    f.Start();
    game::AnimalView& cat = f.Cat(0, 0);
    f.Place(cat, 0, 3);
    const int byFoot = cat.spriteRenderer->SortKey().order;
    cat.SetIsDrag(true);
    EXPECT_EQ(cat.spriteRenderer->SortKey().order, engine::SpriteRenderer::kOnTopOrder);
    EXPECT_GT(engine::SpriteRenderer::kOnTopOrder, engine::SpriteRenderer::FootOrder(-100)) << "above a foot far down";
    cat.SetIsDrag(false);
    EXPECT_EQ(cat.spriteRenderer->SortKey().order, byFoot);
}

// The key is worked out from where the sprite stands when asked: each way a sprite's place or
// size can change shows in it at once, with no frame between.
struct Relayer {
    const char* what;
    std::function<void(FieldScene&, game::AnimalView&)> change;
};

// GoogleTest finds this by argument lookup when it prints a parameter; a struct without it is
// dumped as bytes.
void PrintTo(const Relayer& r, std::ostream* os) { *os << r.what; }

class FieldLayeringAfterAChange : public ::testing::TestWithParam<Relayer> {};

TEST_P(FieldLayeringAfterAChange, ShowsAtOnce) {
    FieldScene f;
    f.Populate(0, 1);
    f.Start();
    game::AnimalView& cat = f.Cat(0, 0);
    cat.Stop();
    f.Place(cat, 0.5f, 1.25f);
    f.Frame();
    GetParam().change(f, cat);
    const engine::Vec3 p = cat.node()->position();
    const float foot = p.y - cat.spriteRenderer->extents().y;
    const engine::DrawKey key = cat.spriteRenderer->SortKey();
    EXPECT_EQ(key.order, engine::SpriteRenderer::FootOrder(foot)) << GetParam().what;
    EXPECT_FLOAT_EQ(key.depth, (p.y - 10) / 100) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FieldLayeringAfterAChange,
    ::testing::Values(
        Relayer{"moved down", [](FieldScene& f, game::AnimalView& c) { f.Place(c, 0.5f, -2.f); }},
        Relayer{"squashed", [](FieldScene&, game::AnimalView& c) { c.node()->setLocalScale({1.2f, 0.5f, 1}); }},
        Relayer{"room moved", [](FieldScene& f, game::AnimalView&) {
                    f.Room(0).node()->setLocalPosition(f.Room(0).node()->localPosition() + engine::Vec3{0, 3, 0});
                }},
        Relayer{"field scaled", [](FieldScene& f, game::AnimalView&) { f.field.root->setLocalScale(2.f); }},
        Relayer{"turned", [](FieldScene&, game::AnimalView& c) { c.node()->setLocalRotation(90); }},
        Relayer{"sized", [](FieldScene&, game::AnimalView& c) { c.spriteRenderer->size = {3, 4}; }},
        Relayer{"new picture", [](FieldScene&, game::AnimalView& c) {
                    c.spriteRenderer->sprite = engine::Picture::Solid(40, 300, 0xffffffff);
                }},
        Relayer{"order overwritten", [](FieldScene&, game::AnimalView& c) { c.spriteRenderer->sortingOrder = 999; }},
        Relayer{"moved to another room", [](FieldScene& f, game::AnimalView& c) {
                    c.node()->SetParent(f.Room(1).node(), true);
                }}),
    [](const ::testing::TestParamInfo<Relayer>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Runs frames until the cat's hop starts; nothing else in the scene draws random numbers.
game::AnimalMoving& WaitForHop(FieldScene& f, game::AnimalView& cat) {
    // Gives up after 400 frames, possibly with no hop begun, which is why the tests assert that
    // the tween is active.
    auto& moving = *cat.node()->GetComponent<game::AnimalMoving>();
    for (int i = 0; i < 400 && !moving.moveTween.IsActive(); ++i) f.Frame();
    return moving;
}

// A lone cat standing at the middle of the first room, caught as its first hop starts.
game::AnimalMoving& FirstHopAtTheMiddle(FieldScene& f) {
    f.Populate(0, 1);
    f.Start();
    game::AnimalView& cat = f.Cat(0, 0);
    f.Place(cat, 0, 0);
    return WaitForHop(f, cat);
}

TEST(Hop, GivesUpAfterFortyNineRandomPointsAndHeadsForTheCentre) {
    FieldScene f;
    f.Populate(0, 1);
    f.Start();
    game::AnimalView& cat = f.Cat(0, 0);
    // With the cat five units left of the edge, a reach of two still ends three short of the room,
    // so the draws cannot succeed.
    const game::Rectangle& bounds = f.Room(0).bounds;
    // Every point within two units lies outside the room.
    cat.SetPosition({bounds.X() - 5, 0});
    f.scene.random().Seed(77);

    game::AnimalMoving& moving = WaitForHop(f, cat);
    ASSERT_TRUE(moving.moveTween.IsActive());
    EXPECT_EQ(moving.targetPoint, bounds.Center());

    engine::Random reference(77);
    // Two numbers go into each point, x and y. After the same count of draws both generators must
    // give the same next value, which shows how many points were tried.
    for (int i = 0; i < 2 * game::AnimalMoving::MAX_ITERATIONS; ++i) reference.Value();
    EXPECT_EQ(f.scene.random().Value(), reference.Value()) << "fifty points drawn, the last one replaced";

    f.Run(1.1f);
    EXPECT_NEAR(engine::Vec2::Distance(cat.node()->position().xy(), bounds.Center()), 0, 1e-4f);
    EXPECT_EQ(moving.targetPoint, game::AnimalMoving::kNoTarget);
}

TEST(Hop, LandsWithinReachInsideTheRoom) {
    FieldScene f;
    game::AnimalMoving& moving = FirstHopAtTheMiddle(f);
    game::AnimalView& cat = f.Cat(0, 0);
    ASSERT_TRUE(moving.moveTween.IsActive());
    const engine::Vec2 target = moving.targetPoint;
    EXPECT_TRUE(f.Room(0).bounds.InRect(target));
    // The cat started at the origin, so the target's coordinates are the hop's offsets, each
    // limited by dX.
    EXPECT_LE(std::abs(target.x), moving.dX);
    EXPECT_LE(std::abs(target.y), moving.dX);
    f.Run(0.5f);
    EXPECT_GT(std::abs(cat.node()->localScale().y - 1), 0.05f) << "squashed mid-hop";
    f.Run(0.6f);
    EXPECT_NEAR(cat.node()->position().x, target.x, 1e-4f);
    EXPECT_NEAR(cat.node()->position().y, target.y, 1e-4f);
    EXPECT_EQ(cat.node()->localScale(), (engine::Vec3{1, 1, 1}));
}

struct PhaseCase {
    double time;
    // 0 at the top of the path, 1 at the bottom.
    float phase;
};

class TitanBob : public ::testing::TestWithParam<PhaseCase> {};

// The period is four seconds, down for two and up for two: 401 is 100 periods plus one second and
// so gives 0.5, as 1 does.
TEST_P(TitanBob, TopAtWholeMultiplesOfFourSeconds) {
    EXPECT_NEAR(game::GodMoving::Phase(GetParam().time), GetParam().phase, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Times, TitanBob,
                         ::testing::Values(PhaseCase{0, 0}, PhaseCase{1, 0.5f}, PhaseCase{2, 1}, PhaseCase{3, 0.5f},
                                           PhaseCase{4, 0}, PhaseCase{6, 1}, PhaseCase{401, 0.5f}));

TEST(TitanBob, MovesBetweenItsEndPointsInTheRoomsMiddle) {
    FieldScene f;
    f.Populate(24, 1);
    f.Start();
    ASSERT_EQ(f.automation->ShowRoom(4), "");
    f.Frame();
    auto& moving = *f.Cat(4, 0).node()->GetComponent<game::GodMoving>();
    const game::Rectangle& bounds = f.Room(4).bounds;
    // The titan picture is 4 units high.
    EXPECT_EQ(moving.topPoint, (engine::Vec2{bounds.Center().x, bounds.MaxY() - 1}));
    // Half the picture is 2 units. At the bottom it rests on the area's lower edge, while at the
    // top it rises 1 unit above the upper one.
    EXPECT_EQ(moving.bottomPoint, (engine::Vec2{bounds.Center().x, bounds.MinY() + 2}));
    // Start and the call above have already used two frames of 1/60 s; with them this makes two
    // seconds, the lowest point.
    f.Run(2 - 2.f / 60);
    EXPECT_NEAR(f.Cat(4, 0).node()->position().y, moving.bottomPoint.y, 0.05f);
}

class WorldCoins : public ::testing::TestWithParam<bool> {};

TEST_P(WorldCoins, PaysTheIncomeEverySecondDoubledUnderTheBooster) {
    const bool doubled = GetParam();
    FieldScene f;
    engine::Text* perSecond = f.scene.root().AddChild("PerSecond")->AddComponent<engine::Text>();
    f.configure = [perSecond](game::FieldOptions& o) { o.coinPerSecUi = perSecond; };
    f.Populate(0, 3);
    f.manager->GetBooster(game::BoosterID::DoubleCoin)->isActive = doubled;
    const double start = f.Coins();
    f.Start();
    const double perSec = f.manager->GetCoinsPerSec();
    ASSERT_DOUBLE_EQ(perSec, 3 * f.Kind(0).Income());
    // The rate leaves the booster out, so the doubling is applied here by the test.
    const double paid = perSec * (doubled ? 2 : 1);
    // The first payment comes at once.
    EXPECT_DOUBLE_EQ(f.Coins(), start + paid);
    f.Run(2.5f);
    // One payment at the start and one after each full second: three within 2.5 s.
    EXPECT_DOUBLE_EQ(f.Coins(), start + 3 * paid);
    EXPECT_EQ(perSecond->text, game::GameUtils::FormatPrice(paid, true) + "<size=20> c/sec</size>");
}

INSTANTIATE_TEST_SUITE_P(DoubleCoin, WorldCoins, ::testing::Bool());

// The gem label is written only when something changed, and in between its keeper sleeps; yet
// it shows the balance at the end of each frame, also after someone else wrote over it.
TEST(GemLabel, FollowsTheBalanceEveryFrame) {
    struct Case {
        const char* what;
        std::function<void(FieldScene&, engine::Text&)> change;
        // Change in the balance, negative for spending; 0 where the label alone is disturbed.
        double gemsAdded;
    };
    const Case cases[] = {
        {"gems added", [](FieldScene& f, engine::Text&) { f.manager->AddGems(7); }, 7},
        {"gems spent", [](FieldScene& f, engine::Text&) { f.manager->gameModel().playerModel.SubGems(2); }, -2},
        {"label written over", [](FieldScene&, engine::Text& label) { label.text = "stale"; }, 0},
        {"label emptied", [](FieldScene&, engine::Text& label) { label.text.clear(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldScene f;
        engine::Text* gems = f.scene.root().AddChild("Gems")->AddComponent<engine::Text>();
        f.configure = [gems](game::FieldOptions& o) { o.gemsUi = gems; };
        f.Start();
        f.Frame();
        const double start = f.manager->Gems();
        EXPECT_EQ(gems->text, game::GameUtils::FormatNumberToDigits(start, false));
        f.Frame();
        EXPECT_TRUE(f.field.gameController->asleep());
        c.change(f, *gems);
        // One frame has to be enough both to wake up and to correct the label.
        f.Frame();
        EXPECT_EQ(gems->text, game::GameUtils::FormatNumberToDigits(start + c.gemsAdded, false));
        EXPECT_TRUE(f.field.gameController->asleep()) << "back to sleep once the label is right";
    }
}

struct ScreenCase {
    int w, h;
    // Expected widening: the window's aspect over 0.5625 (9:16), but at least 1.
    float scale;
};

class BackgroundWidening : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(BackgroundWidening, AppliesOnceWhateverThePlanetChanges) {
    FieldScene f(GetParam().w, GetParam().h);
    f.Start();
    engine::Node* back = f.Room(2).backTransform;
    EXPECT_NEAR(back->localScale().x, GetParam().scale, 1e-4f);
    for (int planet : {1, 0, 1}) {
        f.manager->SetPlanetIndex(planet);
        f.field.gameController->CreateView();
    }
    EXPECT_NEAR(back->localScale().x, GetParam().scale, 1e-4f);
    EXPECT_NEAR(back->localScale().y, GetParam().scale, 1e-4f);
    // The cats walk on the room's own floor, not on the mirrored sides of a wide screen.
    const float half = f.field.cameraController->BackgroundHalfWidth();
    EXPECT_GE(f.Room(2).bounds.X(), -0.7f * half - 1e-4f);
    EXPECT_LE(f.Room(2).bounds.X() + f.Room(2).bounds.Width(), 0.7f * half + 1e-4f);
}

// Up to 3:4 the picture widens with the screen; from square on the whole room shows.
INSTANTIATE_TEST_SUITE_P(Screens, BackgroundWidening,
                         ::testing::Values(ScreenCase{720, 960, 0.75f / 0.5625f}, ScreenCase{540, 960, 1},
                                           ScreenCase{540, 1170, 1}, ScreenCase{840, 960, (0.75f / 0.5625f + 1) / 2},
                                           ScreenCase{960, 960, 1}, ScreenCase{1280, 800, 1}));

TEST(Rooms, WalkingAreaIsTheMiddleOfTheWidthFromTheBottomUpToThreeQuarters) {
    FieldScene f;
    f.Start();
    const game::Rectangle& b = f.Room(1).bounds;
    const float room = f.Room(1).node()->position().y;
    const engine::Vec2 half = f.field.cameraController->itemHalfSize;
    EXPECT_NEAR(b.X(), -0.7f * 5.4f, 1e-4f);
    EXPECT_NEAR(b.Width(), 1.4f * 5.4f, 1e-4f);
    // Whatever stands there is wholly on screen.
    EXPECT_NEAR(b.MinY(), room - 9.6f + half.y, 1e-4f);
    EXPECT_NEAR(b.MaxY(), room + 4.8f, 1e-4f);
}

TEST(Rooms, ShowRoomMovesTheCameraAndCountsOnlyRealSwitches) {
    FieldScene f;
    f.manager->SetTutorialComplete(true);
    f.Start();
    ASSERT_EQ(f.automation->ShowRoom(0), "");
    // Room 0 is on screen from the start, so showing it again is no switch.
    EXPECT_EQ(f.Achieved(game::AchieveType::SwitchRoom), 0);
    ASSERT_EQ(f.automation->ShowRoom(2), "");
    EXPECT_EQ(f.Achieved(game::AchieveType::SwitchRoom), 1);
    EXPECT_FLOAT_EQ(f.camera->node()->position().y, f.Room(2).node()->position().y);
    // There are five rooms, 0 to 4. The automation reports a failure as text, so anything but an
    // empty string means a refusal.
    EXPECT_NE(f.automation->ShowRoom(7), "");
    EXPECT_NE(f.automation->TapBox(2, 0), "") << "no such box";
    EXPECT_NE(f.automation->DragCat(2, 0, 1), "") << "no such cats";
    EXPECT_NE(f.automation->TapCat(0, 0), "") << "room 0 is not on screen";
}

TEST(Rooms, IndicatorAndBoxBadgeFollowTheFullness) {
    FieldScene f;
    std::vector<game::FieldOptions::RoomUi> ui(5);
    for (int i = 0; i < 5; ++i) {
        engine::Node* n = f.scene.root().AddChild("RoomUi" + std::to_string(i));
        ui[static_cast<size_t>(i)] = {n->AddComponent<engine::Image>(), n->AddChild("Badge"),
                                      n->AddComponent<engine::Text>()};
    }
    // Captured by reference: the vector has to live until Start has run.
    f.configure = [&ui](game::FieldOptions& o) { o.roomUi = ui; };
    f.Populate(0, 7);
    // Seven cats and one waiting box make eight, the number at which a room counts as full.
    f.Box(0).count = 1;
    f.Start();
    EXPECT_EQ(ui[0].indicator->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(ui[0].boxCountGo->activeSelf());
    EXPECT_EQ(ui[0].boxCountLabel->text, "1");
    EXPECT_EQ(f.rec.firstRoomIsFull.back(), true);
    EXPECT_EQ(ui[1].indicator->color, engine::Color::White());
    EXPECT_FALSE(ui[1].boxCountGo->activeSelf());

    // The titan room is never full and never shows a badge, whatever it holds.
    f.field.animalSpawner->SpawnBox(*f.manager->GetAnimalData(24), true);
    EXPECT_FALSE(f.Room(4).CountsAsFull());
    EXPECT_FALSE(ui[4].boxCountGo->activeSelf());
}

TEST(Rooms, RebuildShowsCountsWithoutScaleInAndMissionBoxesFlyingIn) {
    FieldScene f;
    f.Populate(2, 3);
    f.Box(2).missionCount = 2;
    // A damaged count shows nothing rather than failing.
    f.Populate(3, -2);
    f.Box(3).count = -1;
    f.Start();
    ASSERT_EQ(f.Room(0).animalViews.size(), 3u);
    ASSERT_EQ(f.Room(0).boxViews.size(), 2u);
    for (auto* cat : f.Room(0).animalViews) {
        EXPECT_EQ(cat->node()->localScale(), (engine::Vec3{1, 1, 1}));
        const engine::Vec2 at = cat->node()->position().xy();
        const game::Rectangle& b = f.Room(0).bounds;
        EXPECT_TRUE(at.x >= b.X() && at.x <= b.X() + b.Width() && at.y >= b.MinY() && at.y <= b.MaxY());
    }
    for (auto* box : f.Room(0).boxViews) {
        EXPECT_TRUE(box->IsMission());
        EXPECT_LT(box->node()->position().y, box->tmp.y) << "still flying in from below";
    }

    // Another planet's field, then this one again: the views come back from the pool.
    f.manager->SetPlanetIndex(1);
    f.field.gameController->CreateView();
    EXPECT_TRUE(f.Room(0).animalViews.empty());
    f.manager->SetPlanetIndex(0);
    f.field.gameController->CreateView();
    EXPECT_EQ(f.Room(0).animalViews.size(), 3u);
    EXPECT_EQ(f.Room(0).boxViews.size(), 2u);
}

TEST(Rooms, DumpListsEveryViewWithItsScreenPosition) {
    FieldScene f;
    f.Populate(0, 2);
    f.Populate(24, 3);
    f.Box(1).missionCount = 1;
    f.Start();
    f.Run(0.5f);
    // Placed last, with no frame in between, so no hop can move the cat before the dump.
    f.Place(f.Cat(0, 0), 1, 2);
    const nlohmann::json dump = f.automation->DumpField();
    ASSERT_EQ(dump["rooms"].size(), 5u);
    const auto& room0 = dump["rooms"][0];
    EXPECT_EQ(room0["index"], 0);
    EXPECT_EQ(room0["full"], false);
    ASSERT_EQ(room0["cats"].size(), 2u);
    EXPECT_EQ(room0["cats"][0]["kind"], 0);
    // (1, 2) in the world is 50 px right of and 100 px above the middle of the window.
    EXPECT_NEAR(room0["cats"][0]["x"].get<float>(), 320, 1e-3);
    EXPECT_NEAR(room0["cats"][0]["y"].get<float>(), 380, 1e-3);
    ASSERT_EQ(room0["boxes"].size(), 1u);
    EXPECT_EQ(room0["boxes"][0]["kind"], 1);
    EXPECT_EQ(room0["boxes"][0]["mission"], true);
    EXPECT_EQ(dump["rooms"][4]["cats"][0]["count"], 3);
    EXPECT_EQ(dump["currentRoom"], 0);
}

TEST(Controller, ANewKindOpensTheWindowOnce) {
    FieldScene f;
    engine::Node* node = f.scene.root().Instantiate(game::WindowPrefabs::NewAnimalWindow({}), "NewAnimalWindow");
    auto* window = node->GetComponent<game::NewAnimalWindow>();
    auto* ui = f.scene.root().AddChild("GameUI")->AddComponent<game::GameUI>();
    ui->newAnimalWindow = window;
    f.configure = [ui](game::FieldOptions& o) { o.gameUi = ui; };
    f.Start();
    window->Hide();
    const game::AnimalData& kind = *f.manager->GetAnimalData(1);
    f.field.animalSpawner->SpawnAnimal(kind, {0, 0});
    EXPECT_TRUE(window->IsShown());
    window->Hide();
    f.field.animalSpawner->SpawnAnimal(kind, {1, 0});
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(f.Played(game::Sounds::NewCat), 1);
}

}  // namespace
