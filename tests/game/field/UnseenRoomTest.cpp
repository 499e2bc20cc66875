#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/field/AnimalMoving.h"
#include "game/field/FieldFixture.h"
#include "game/field/GodMoving.h"
#include "game/field/MakeCoins.h"
#include "game/ui/effects/PopUpActor.h"

using fieldtest::FieldScene;

namespace {

game::AnimalMoving& Moving(game::AnimalView& cat) { return *cat.node()->GetComponent<game::AnimalMoving>(); }
game::MakeCoins& Coins(game::AnimalView& cat) { return *cat.node()->GetComponent<game::MakeCoins>(); }

bool SameBits(engine::Vec2 a, engine::Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The next number each scene's stream would give, without taking it.
float NextRandom(FieldScene& f) {
    engine::Random copy = f.scene.random();
    return copy.Value();
}

// Where a copy freshly taken from the pool stands among the pool's children: which copy the
// next pop-up gets.
int NextPopupCopy(FieldScene& f) {
    auto* pool = &f.scene.Singleton<game::Pool>();
    engine::Node* copy = pool->Alloc(game::PoolObject::POPUP);
    int index = -1;
    const auto& children = pool->node()->children();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == copy) index = static_cast<int>(i);
    pool->Free(game::PoolObject::POPUP, copy);
    return index;
}

// Puts the camera so that its view's top edge stands `overlap` units inside room `room`'s
// drawn area (a negative overlap leaves a gap), as on the way up to that room.
void PeekInto(FieldScene& f, int room, float overlap) {
    const engine::Rect area = f.Room(room).DrawnArea();
    const engine::Rect view = f.camera->WorldView();
    engine::Node* cam = f.camera->node();
    const engine::Vec3 at = cam->position();
    cam->setPosition({at.x, at.y + (area.y + overlap - view.yMax()), at.z});
}

// Three cats in the second room; `shown` has the camera on it, `hidden` stays on the first.
struct Twins {
    FieldScene shown, hidden;
    Twins() {
        for (FieldScene* f : {&shown, &hidden}) {
            f->Populate(6, 3);
            f->Start();
        }
        EXPECT_EQ(shown.automation->ShowRoom(1), "");
    }
    void Frame() {
        shown.Frame();
        hidden.Frame();
    }
};

TEST(UnseenRoom, CatsLandAtOnceWhereSeenOnesEndTheirHops) {
    Twins t;
    ASSERT_TRUE(t.shown.Room(1).IsSeen());
    ASSERT_FALSE(t.hidden.Room(1).IsSeen());
    int hops = 0, popups = 0;
    bool wasHopping[3] = {};
    for (int frame = 0; frame < 60 * 22; ++frame) {
        t.Frame();
        for (int i = 0; i < 3; ++i) {
            game::AnimalView& seen = t.shown.Cat(1, i);
            game::AnimalView& unseen = t.hidden.Cat(1, i);
            const bool hopping = Moving(seen).moveTween.IsActive();
            if (hopping && !wasHopping[i]) ++hops;
            wasHopping[i] = hopping;
            ASSERT_FALSE(Moving(unseen).moveTween.IsActive()) << "frame " << frame;
            ASSERT_FALSE(Moving(unseen).scaleSequence.IsActive()) << "frame " << frame;
            ASSERT_FALSE(Coins(unseen).scaleSequence.IsActive()) << "frame " << frame;
            ASSERT_EQ(unseen.node()->localScale(), (engine::Vec3{1, 1, 1})) << "frame " << frame;
            ASSERT_EQ(Moving(unseen).targetPoint, game::AnimalMoving::kNoTarget) << "frame " << frame;
            if (hopping) {
                // Already where the seen cat is heading.
                ASSERT_TRUE(SameBits(unseen.node()->position().xy(), Moving(seen).targetPoint)) << "frame " << frame;
            } else {
                ASSERT_TRUE(SameBits(unseen.node()->position().xy(), seen.node()->position().xy())) << "frame " << frame;
            }
        }
        popups += static_cast<int>(t.shown.Playing<game::PopUpActor>().size());
        ASSERT_TRUE(t.hidden.Playing<game::PopUpActor>().empty()) << "frame " << frame;
        // Income never depends on being seen, nor does the pool's lending or the stream.
        ASSERT_EQ(t.hidden.Coins(), t.shown.Coins()) << "frame " << frame;
        ASSERT_EQ(t.hidden.scene.Singleton<game::Pool>().IdleCount(game::PoolObject::POPUP),
                  t.shown.scene.Singleton<game::Pool>().IdleCount(game::PoolObject::POPUP))
            << "frame " << frame;
        ASSERT_EQ(NextRandom(t.hidden), NextRandom(t.shown)) << "frame " << frame;
    }
    EXPECT_GE(hops, 3 * 6);
    EXPECT_GT(popups, 0);
    EXPECT_GT(t.shown.Coins(), 0);
    EXPECT_EQ(NextPopupCopy(t.hidden), NextPopupCopy(t.shown));
}

// A hop or a pulse under way when the camera leaves plays out as it would have.
TEST(UnseenRoom, AHopUnderWayWhenTheCameraLeavesFinishes) {
    Twins t;
    game::AnimalMoving& seen = Moving(t.shown.Cat(1, 0));
    for (int i = 0; i < 400 && !seen.moveTween.IsActive(); ++i) t.Frame();
    ASSERT_TRUE(seen.moveTween.IsActive());
    t.shown.Run(0.3f);
    // The same hop, watched to the end in the other scene.
    FieldScene watched;
    watched.Populate(6, 3);
    watched.Start();
    ASSERT_EQ(watched.automation->ShowRoom(1), "");
    game::AnimalMoving& reference = Moving(watched.Cat(1, 0));
    for (int i = 0; i < 400 && !reference.moveTween.IsActive(); ++i) watched.Frame();
    watched.Run(0.3f);

    ASSERT_EQ(t.shown.automation->ShowRoom(0), "");
    EXPECT_FALSE(t.shown.Room(1).IsSeen());
    EXPECT_TRUE(seen.moveTween.IsActive());
    for (int i = 0; i < 60; ++i) {
        t.shown.Frame();
        watched.Frame();
        const engine::Vec3 a = t.shown.Cat(1, 0).node()->position(), b = watched.Cat(1, 0).node()->position();
        ASSERT_EQ(a, b) << "frame " << i;
        ASSERT_EQ(t.shown.Cat(1, 0).node()->localScale(), watched.Cat(1, 0).node()->localScale()) << "frame " << i;
    }
    EXPECT_FALSE(seen.moveTween.IsActive());
}

struct Peek {
    float overlap;  // world units of the room inside the view; a pixel is 0.02
    bool animates;
};

void PrintTo(const Peek& p, std::ostream* os) { *os << p.overlap << " units in"; }

class CameraOnItsWay : public ::testing::TestWithParam<Peek> {};

// On the way to a room the camera sees it from its first pixel; touching is not seeing.
TEST_P(CameraOnItsWay, ShowsTheRoomFromItsFirstPixel) {
    FieldScene f;
    f.Populate(6, 1);
    f.Start();
    game::AnimalMoving& moving = Moving(f.Cat(1, 0));
    const engine::Vec3 start = f.Cat(1, 0).node()->position();
    bool tweened = false;
    for (int i = 0; i < 60 * 4; ++i) {
        f.Frame();
        tweened = tweened || moving.moveTween.IsActive();
    }
    const engine::Vec3 landed = f.Cat(1, 0).node()->position();
    EXPECT_FALSE(tweened);
    EXPECT_NE(landed.xy(), start.xy()) << "a hop while nobody looks lands at once";

    PeekInto(f, 1, GetParam().overlap);
    EXPECT_EQ(f.Room(1).IsSeen(), GetParam().animates);
    f.Frame();
    EXPECT_EQ(f.Cat(1, 0).node()->position().xy(), landed.xy()) << "seen where it stands";
    bool hopped = false;
    for (int i = 0; i < 60 * 3 && !hopped; ++i) {
        f.Frame();
        hopped = moving.moveTween.IsActive();
    }
    EXPECT_EQ(hopped, GetParam().animates);
}

INSTANTIATE_TEST_SUITE_P(Overlaps, CameraOnItsWay,
                         ::testing::Values(Peek{-0.5f, false}, Peek{-0.01f, false}, Peek{0.01f, true}, Peek{3, true}));

struct Screen {
    int w, h;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class NeighbourRooms : public ::testing::TestWithParam<Screen> {};

// Rooms are spaced so that their backgrounds meet at the view's edges: the camera on one room
// must not count its neighbours as seen, whatever the screen's shape.
TEST_P(NeighbourRooms, AreNotSeenFromTheRoomBetweenThem) {
    FieldScene f(GetParam().w, GetParam().h);
    f.Start();
    ASSERT_EQ(f.automation->ShowRoom(1), "");
    EXPECT_FALSE(f.Room(0).IsSeen());
    EXPECT_TRUE(f.Room(1).IsSeen());
    EXPECT_FALSE(f.Room(2).IsSeen());
    EXPECT_FALSE(f.Room(4).IsSeen());
}

INSTANTIATE_TEST_SUITE_P(Screens, NeighbourRooms,
                         ::testing::Values(Screen{540, 960}, Screen{540, 1170}, Screen{720, 960}, Screen{1080, 2400},
                                           Screen{1280, 800}));

TEST(UnseenRoom, TheTitanStandsWhereTheBobPutsItTheFrameItsRoomShows) {
    FieldScene f;
    f.Populate(24, 1);
    f.Start();
    game::AnimalView& titan = f.Cat(4, 0);
    const engine::Vec3 at = titan.node()->position();
    f.Run(1.3f);
    EXPECT_EQ(titan.node()->position().xy(), at.xy()) << "no bob while unseen";

    ASSERT_EQ(f.automation->ShowRoom(4), "");
    f.Frame();
    const auto& moving = *titan.node()->GetComponent<game::GodMoving>();
    const float phase = game::GodMoving::Phase(f.scene.time().time());
    const engine::Vec2 want = moving.topPoint + (moving.bottomPoint - moving.topPoint) * phase;
    EXPECT_NEAR(titan.node()->position().x, want.x, 1e-4f);
    EXPECT_NEAR(titan.node()->position().y, want.y, 1e-4f);
    EXPECT_GT(engine::Vec2::Distance(want, at.xy()), 0.5f);
}

// The lent copy goes back when the pop-up's life would end, also when the cat is gone by then.
TEST(UnseenRoom, APopupCopyLentForAnUnseenCatComesBack) {
    FieldScene f;
    f.Populate(6, 1);
    f.Start();
    auto* pool = &f.scene.Singleton<game::Pool>();
    const size_t idle = pool->IdleCount(game::PoolObject::POPUP);
    Coins(f.Cat(1, 0)).CreatePopup();
    EXPECT_EQ(pool->IdleCount(game::PoolObject::POPUP), idle - 1);
    EXPECT_TRUE(f.Playing<game::PopUpActor>().empty());
    f.Cat(1, 0).Remove();
    f.Run(game::PopUpActor::FADE_DELAY + game::PopUpActor::FADE_TIME + 0.05f);
    EXPECT_EQ(pool->IdleCount(game::PoolObject::POPUP), idle);
}

}  // namespace

namespace {

// A lend the pool cannot make fails as a take would, and leaves its copies as they were.
TEST(PoolLend, RefusesAKindWithoutTheComponentOrWithoutARecord) {
    engine::Scene scene;
    auto* pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();
    game::PoolData record;
    record.poolObject = game::PoolObject::POPUP;
    record.objectTemplate = [](engine::Node&) {};
    record.count = 2;
    pool->objectForPool.push_back(record);
    scene.Frame(1.f / 60);
    EXPECT_THROW(pool->Hold<game::PopUpActor>(game::PoolObject::POPUP, {0.5f}), std::logic_error);
    EXPECT_EQ(pool->IdleCount(game::PoolObject::POPUP), 2u);
    EXPECT_THROW(pool->Hold<game::PopUpActor>(game::PoolObject::FLY_CAT, {0.5f}), std::out_of_range);
    for (int i = 0; i < 60; ++i) scene.Frame(1.f / 60);
    EXPECT_EQ(pool->IdleCount(game::PoolObject::POPUP), 2u);
}

}  // namespace
