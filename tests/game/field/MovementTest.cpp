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
#include "game/ui/windows/NewAnimalWIndow.h"
#include "game/ui/windows/WindowPrefabs.h"
#include "game/field/GodMoving.h"
#include "game/field/ZSort.h"
#include "game/models/BoosterModel.h"
#include "game/utils/GameUtils.h"

using fieldtest::FieldScene;

namespace {

struct SortCase {
    float foot;
    int order;
};

class ZSortOrder : public ::testing::TestWithParam<SortCase> {};

TEST_P(ZSortOrder, LowerFeetComeInFront) { EXPECT_EQ(game::ZSort::SortingOrderFor(GetParam().foot), GetParam().order); }

// Halves go to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Feet, ZSortOrder,
                         ::testing::Values(SortCase{1.00f, -100}, SortCase{1.01f, -101}, SortCase{0.125f, -12},
                                           SortCase{0.375f, -38}, SortCase{-2.5f, 250}));

TEST(ZSort, LayersCatsOnTheFieldByHeight) {
    FieldScene f;
    f.Populate(0, 2);
    f.Start();
    f.Place(f.Cat(0, 0), -2, 1.00f);
    f.Place(f.Cat(0, 1), 2, 1.01f);
    f.Frame();
    auto* lower = f.Cat(0, 0).spriteRenderer;
    auto* upper = f.Cat(0, 1).spriteRenderer;
    // The sprites are 1.6 units high.
    EXPECT_EQ(lower->sortingOrder, -20);
    EXPECT_EQ(lower->sortingOrder - upper->sortingOrder, 1);
    EXPECT_NEAR(f.Cat(0, 0).node()->position().z, (1.00f - 10) / 100, 1e-6f);
}

// The layering of a sprite that stands still is kept; each way a sprite's place or size can
// change must bring it up to date in the next frame, as if it were worked out anew.
struct Relayer {
    const char* what;
    std::function<void(FieldScene&, game::AnimalView&)> change;
};

void PrintTo(const Relayer& r, std::ostream* os) { *os << r.what; }

class ZSortAfterAChange : public ::testing::TestWithParam<Relayer> {};

// A lone cat kept still (so only the change under test moves it), placed, layered, and its
// ZSort off the step list until a change wakes it.
game::AnimalView& StillLayeredCat(FieldScene& f) {
    f.Populate(0, 1);
    f.Start();
    game::AnimalView& cat = f.Cat(0, 0);
    cat.Stop();
    f.Place(cat, 0.5f, 1.25f);
    f.Frame();
    f.Frame();
    return cat;
}

TEST_P(ZSortAfterAChange, MatchesALayeringDoneFromScratch) {
    FieldScene f;
    game::AnimalView& cat = StillLayeredCat(f);
    ASSERT_TRUE(cat.node()->GetComponent<game::ZSort>()->asleep());
    GetParam().change(f, cat);
    f.Frame();
    const engine::Vec3 p = cat.node()->position();
    const float foot = p.y - cat.spriteRenderer->extents().y;
    EXPECT_EQ(cat.spriteRenderer->sortingOrder, game::ZSort::SortingOrderFor(foot)) << GetParam().what;
    EXPECT_FLOAT_EQ(p.z, (p.y - game::ZSort::sizeY) / 100) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ZSortAfterAChange,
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

TEST(ZSort, RemovedAsleepItLeavesNothingWatching) {
    FieldScene f;
    game::AnimalView& cat = StillLayeredCat(f);
    auto* zsort = cat.node()->GetComponent<game::ZSort>();
    ASSERT_TRUE(zsort->asleep());
    cat.node()->RemoveComponent(zsort);
    f.Frame();
    EXPECT_EQ(cat.node()->stampWatcher(), nullptr);
    EXPECT_EQ(cat.spriteRenderer->watcher(), nullptr);
    f.Place(cat, 1, 1);
    cat.spriteRenderer->sortingOrder = 5;
    f.Frame();
    EXPECT_EQ(cat.spriteRenderer->sortingOrder, 5);
}

// However the ancestors stand, a layered sprite ends up with the bits of the plain walk: the
// order from WorldPose and the depth written through setPosition.
struct AncestorShape {
    const char* what;
    std::vector<engine::Vec3> offsets;  // outermost first
    engine::Vec3 scale{1, 1, 1};        // of the outermost
    float turn = 0;                     // of the outermost
    engine::Vec3 local;
    engine::Vec3 root{};  // the scene root's own offset, the last one added
};

void PrintTo(const AncestorShape& s, std::ostream* os) { *os << s.what; }

class ZSortUnderAncestors : public ::testing::TestWithParam<AncestorShape> {};

engine::Node* BuildChain(engine::Scene& scene, const AncestorShape& shape) {
    engine::Node* n = &scene.root();
    n->setLocalPosition(shape.root);
    for (size_t i = 0; i < shape.offsets.size(); ++i) {
        n = n->AddChild("level");
        n->setLocalPosition(shape.offsets[i]);
        if (i == 0) {
            n->setLocalScale(shape.scale);
            n->setLocalRotation(shape.turn);
        }
    }
    engine::Node* leaf = n->AddChild("sprite");
    leaf->setLocalPosition(shape.local);
    auto* sprite = leaf->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Picture::Solid(40, 90, 0xffffffff);
    return leaf;
}

TEST_P(ZSortUnderAncestors, GivesTheBitsOfTheWalk) {
    engine::Scene sorted, walked;
    engine::Node* leaf = BuildChain(sorted, GetParam());
    auto* zsort = leaf->AddComponent<game::ZSort>();
    engine::Node* reference = BuildChain(walked, GetParam());
    auto* refSprite = reference->GetComponent<engine::SpriteRenderer>();

    for (int step = 0; step < 3; ++step) {
        // The second step moves the sprite, the third its outermost ancestor.
        if (step == 1)
            for (engine::Node* n : {leaf, reference}) n->setLocalPosition(n->localPosition() + engine::Vec3{0.25f, -1.5f, 0});
        if (step == 2)
            for (engine::Node* n : {leaf, reference}) {
                engine::Node* top = n;
                while (top->parent()->parent()) top = top->parent();
                top->setLocalPosition(top->localPosition() + engine::Vec3{0, 2, 0});
            }
        zsort->Update(0);
        const engine::Node::Pose pose = reference->WorldPose();
        const float half = pose.rotation != 0 ? refSprite->extents().y
                                              : std::fabs(refSprite->localSize().y * pose.lossyScale.y) / 2;
        refSprite->sortingOrder = game::ZSort::SortingOrderFor(pose.position.y - half);
        const float z = (pose.position.y - game::ZSort::sizeY) / 100.f;
        if (!(z == pose.position.z)) reference->setPosition({pose.position.x, pose.position.y, z});

        EXPECT_EQ(leaf->GetComponent<engine::SpriteRenderer>()->sortingOrder, refSprite->sortingOrder)
            << GetParam().what << ", step " << step;
        const engine::Vec3 got = leaf->localPosition(), want = reference->localPosition();
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << GetParam().what << ", step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ZSortUnderAncestors,
    ::testing::Values(
        AncestorShape{"negative zeros all the way", {{-0.f, -0.f, -0.f}, {-0.f, -0.f, -0.f}, {-0.f, 7.3f, -0.f}},
                      {1, 1, 1}, 0, {-0.f, 0.1f, -0.f}, {-0.f, -0.f, -0.f}},
        AncestorShape{"a positive zero among negative ones", {{-0.f, -0.f, -0.f}, {0, -0.f, 0}, {-0.f, -0.f, -0.f}},
                      {1, 1, 1}, 0, {-0.f, 10.f, -0.f}, {-0.f, -0.f, -0.f}},
        AncestorShape{"offsets that round", {{0.1f, 1e7f, 0}, {0, 0, 0}, {0.2f, 0.3f, 0}}, {1, 1, 1}, 0,
                      {0.7f, 1.1f, 0}},
        AncestorShape{"deeper than the kept chain",
                      {{1, 0, 0}, {0, 2, 0}, {3, 0, 0}, {0, 4, 0}, {5, 0, 0}, {0, 6, 0}, {7, 0, 0}, {0, 8, 0}, {9, 0, 0}},
                      {1, 1, 1}, 0, {0.5f, 0.5f, 0}},
        AncestorShape{"scaled", {{0, 3, 0}, {1, 0, 0}}, {2, 0.5f, 1}, 0, {0.3f, 0.6f, 0}},
        AncestorShape{"turned", {{0, 3, 0}, {1, 0, 0}}, {1, 1, 1}, 30, {0.3f, 0.6f, 0}}),
    [](const ::testing::TestParamInfo<AncestorShape>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// A parent destroyed and replaced (the allocator hands the same address back) is a new chain:
// the offsets kept for the old one must not be reused.
TEST(ZSort, ANewParentAtAnOldAddressIsMeasuredAgain) {
    engine::Scene scene;
    engine::Node* room = scene.root().AddChild("room");
    engine::Node* shelf = scene.root().AddChild("shelf");
    engine::Node* old = room->AddChild("old");
    old->setLocalPosition({0, 3, 0});
    room->setLocalPosition({1, 0, 0});  // the old parent's stamp is now the room's
    engine::Node* cat = old->AddChild("cat");
    cat->AddComponent<engine::SpriteRenderer>()->sprite = engine::Picture::Solid(40, 90, 0xffffffff);
    auto* zsort = cat->AddComponent<game::ZSort>();
    zsort->Update(0);
    cat->SetParent(shelf);
    const void* was = old;
    old->Destroy();
    engine::Node* fresh = room->AddChild("new");
    if (static_cast<const void*>(fresh) != was) GTEST_SKIP() << "the allocator gave another address";
    cat->SetParent(fresh);
    cat->setLocalPosition({0, 0, 0});
    zsort->Update(0);
    const engine::Vec3 p = cat->position();
    EXPECT_EQ(p.y, 0.f);
    EXPECT_EQ(cat->GetComponent<engine::SpriteRenderer>()->sortingOrder,
              game::ZSort::SortingOrderFor(p.y - game::ZSort::HalfHeight(*cat->GetComponent<engine::SpriteRenderer>())));
}

// Runs frames until the cat's hop starts; nothing else in the scene draws random numbers.
game::AnimalMoving& WaitForHop(FieldScene& f, game::AnimalView& cat) {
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
    const game::Rectangle& bounds = f.Room(0).bounds;
    // Every point within two units lies outside the room.
    cat.SetPosition({bounds.X() - 5, 0});
    f.scene.random().Seed(77);

    game::AnimalMoving& moving = WaitForHop(f, cat);
    ASSERT_TRUE(moving.moveTween.IsActive());
    EXPECT_EQ(moving.targetPoint, bounds.Center());

    engine::Random reference(77);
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
    EXPECT_LE(std::abs(target.x), moving.dX);
    EXPECT_LE(std::abs(target.y), moving.dX);
    f.Run(0.5f);
    EXPECT_GT(std::abs(cat.node()->localScale().y - 1), 0.05f) << "squashed mid-hop";
    f.Run(0.6f);
    EXPECT_NEAR(cat.node()->position().x, target.x, 1e-4f);
    EXPECT_NEAR(cat.node()->position().y, target.y, 1e-4f);
    EXPECT_EQ(cat.node()->localScale(), (engine::Vec3{1, 1, 1}));
}

// A hop's tween writes the whole position, depth included, after the layering of each frame.
// However the hop ends, the layering must take the depth back in the very next frame.
struct HopEnd {
    const char* what;
    std::function<void(FieldScene&, game::AnimalMoving&)> end;
};

void PrintTo(const HopEnd& h, std::ostream* os) { *os << h.what; }

// Runs once, in the late pass of the next frame.
struct LateCall : engine::Component {
    std::function<void()> fn;
    void LateUpdate(float) override {
        if (fn) std::exchange(fn, nullptr)();
    }
};

class DepthAfterAHop : public ::testing::TestWithParam<HopEnd> {};

TEST_P(DepthAfterAHop, IsLayeredAgainTheNextFrame) {
    FieldScene f;
    game::AnimalMoving& moving = FirstHopAtTheMiddle(f);
    game::AnimalView& cat = f.Cat(0, 0);
    ASSERT_TRUE(moving.moveTween.IsActive());
    f.Run(0.4f);
    const engine::Vec3 mid = cat.node()->position();
    EXPECT_NE(mid.z, (mid.y - game::ZSort::sizeY) / 100) << "mid-hop the depth is the tween's";

    GetParam().end(f, moving);
    ASSERT_FALSE(moving.moveTween.IsActive());
    f.Frame();
    for (int frame = 0; frame < 2; ++frame) {
        const engine::Vec3 p = cat.node()->position();
        EXPECT_EQ(p.z, (p.y - game::ZSort::sizeY) / 100) << GetParam().what << ", frame " << frame;
        EXPECT_EQ(cat.spriteRenderer->sortingOrder, game::ZSort::SortingOrderFor(p.y - cat.spriteRenderer->extents().y));
        f.Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DepthAfterAHop,
    ::testing::Values(HopEnd{"landed",
                             [](FieldScene& f, game::AnimalMoving& m) {
                                 for (int i = 0; i < 120 && m.moveTween.IsActive(); ++i) f.Frame();
                             }},
                      // Later in a frame than the layering, with nothing else about the cat
                      // changing: the tween writes nothing more in that frame.
                      HopEnd{"killed by someone else",
                             [](FieldScene& f, game::AnimalMoving& m) {
                                 auto* killer = f.scene.root().AddChild("Killer")->AddComponent<LateCall>();
                                 killer->fn = [&m] {
                                     m.scaleSequence.Kill();
                                     m.moveTween.Kill();
                                 };
                                 f.Frame();
                             }},
                      HopEnd{"stopped by a drag", [](FieldScene&, game::AnimalMoving& m) { m.Stop(); }}),
    [](const ::testing::TestParamInfo<HopEnd>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

struct PhaseCase {
    double time;
    float phase;
};

class TitanBob : public ::testing::TestWithParam<PhaseCase> {};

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
    EXPECT_EQ(moving.bottomPoint, (engine::Vec2{bounds.Center().x, bounds.MinY() + 2}));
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
    const double paid = perSec * (doubled ? 2 : 1);
    // The first payment comes at once.
    EXPECT_DOUBLE_EQ(f.Coins(), start + paid);
    f.Run(2.5f);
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
        f.Frame();
        EXPECT_EQ(gems->text, game::GameUtils::FormatNumberToDigits(start + c.gemsAdded, false));
        EXPECT_TRUE(f.field.gameController->asleep()) << "back to sleep once the label is right";
    }
}

struct ScreenCase {
    int w, h;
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
    EXPECT_EQ(f.Achieved(game::AchieveType::SwitchRoom), 0);
    ASSERT_EQ(f.automation->ShowRoom(2), "");
    EXPECT_EQ(f.Achieved(game::AchieveType::SwitchRoom), 1);
    EXPECT_FLOAT_EQ(f.camera->node()->position().y, f.Room(2).node()->position().y);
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
    f.configure = [&ui](game::FieldOptions& o) { o.roomUi = ui; };
    f.Populate(0, 7);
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
    auto* window = node->GetComponent<game::NewAnimalWIndow>();
    auto* ui = f.scene.root().AddChild("GameUI")->AddComponent<game::GameUI>();
    ui->newAnimalWIndow = window;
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
