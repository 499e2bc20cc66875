/*
 * Tests the geometry helpers: a rectangle's clamping, containment and random points, then angles,
 * vector arithmetic that treats depth specially, node placement and random list picks. Random
 * results are checked by range and coverage, not by exact values.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/utils/KUtils.h"
#include "game/utils/Rectangle.h"

using engine::Vec2;
using engine::Vec3;
using game::KUtils;
using game::Rectangle;

TEST(RectangleTest, EdgesClampUnchangedButAreNotInside) {
    // Arguments are left, bottom, width and height, so this spans x from -2 to 2 and y from 1 to
    // 4.
    Rectangle r(-2.f, 1.f, 4.f, 3.f);
    EXPECT_FLOAT_EQ(r.MinY(), 1.f);
    EXPECT_FLOAT_EQ(r.MaxY(), 4.f);
    EXPECT_EQ(r.Center(), Vec2(0.f, 2.5f));

    // Each input is used once as an x and once as a y, independently. For example, 2 is the right
    // edge in x but lies inside in y.
    struct Case { float in, clampX, clampY; bool inX, inY; };
    const Case cases[] = {
        {-3.f, -2.f, 1.f, false, false},
        {-2.f, -2.f, 1.f, false, false},  // left edge: kept, yet outside
        {0.f, 0.f, 1.f, true, false},
        {1.f, 1.f, 1.f, true, false},     // bottom edge
        {2.f, 2.f, 2.f, false, true},     // right edge
        {4.f, 2.f, 4.f, false, false},    // top edge
        {9.f, 2.f, 4.f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_FLOAT_EQ(r.ClampInRectX(c.in), c.clampX);
        EXPECT_FLOAT_EQ(r.ClampInRectY(c.in), c.clampY);
        EXPECT_EQ(r.InRectX(c.in), c.inX);
        EXPECT_EQ(r.InRectY(c.in), c.inY);
    }
    EXPECT_TRUE(r.InRect({0.f, 2.f}));
    EXPECT_FALSE(r.InRect({0.f, 4.f}));
}

TEST(RectangleTest, RandomPointsStayInsideTheClosedArea) {
    Rectangle r(1.f, -1.f, 2.f, 0.5f);
    engine::Random random(7);
    // Both start outside the possible range of 1 to 3, so the first draw replaces them.
    float minX = 10, maxX = -10;
    for (int i = 0; i < 2000; ++i) {
        float x = r.RandomX(random), y = r.RandomY(random);
        ASSERT_GE(x, 1.f);
        ASSERT_LE(x, 3.f);
        ASSERT_GE(y, -1.f);
        ASSERT_LE(y, -0.5f);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    // Shows that the draws reach both ends. Each 0.05 strip is 2.5% of the width, so 2000 even
    // draws practically cannot miss it.
    EXPECT_LT(minX, 1.05f);
    EXPECT_GT(maxX, 2.95f);
}

TEST(KUtilsTest, AnglesAndVectorHelpers) {
    struct Case { Vec2 v; float degrees; };
    // Angles run counterclockwise from the x axis, and the lower half is negative: straight down
    // is -90, not 270.
    for (const Case& c : {Case{{1, 0}, 0.f}, Case{{0, 1}, 90.f}, Case{{-1, 0}, 180.f}, Case{{0, -1}, -90.f},
                          Case{{1, 1}, 45.f}}) {
        EXPECT_NEAR(KUtils::GetAngle(c.v), c.degrees, 1e-4f) << c.v.x << "," << c.v.y;
    }
    EXPECT_EQ(KUtils::MiddlePoint({1, 2, 5}, {3, -4, 9}), Vec2(2, -1));
    // Only x and y are compared. The 99 and -99 in z would win otherwise.
    EXPECT_FLOAT_EQ(KUtils::Max({1, 3, 99}), 3.f);
    EXPECT_FLOAT_EQ(KUtils::Min({1, 3, -99}), 1.f);
    // The first vector's z is kept: 5-2, 5-3, and 1 untouched by the 7.
    EXPECT_EQ(KUtils::Sub({5, 5, 1}, {2, 3, 7}), Vec3(3, 2, 1));
    EXPECT_EQ(KUtils::Add({5, 5, 1}, 1.f, -1.f), Vec3(6, 4, 1));
}

TEST(KUtilsTest, SetPositionKeepsTheNodesOwnDepth) {
    engine::Scene scene;
    engine::Node* parent = scene.root().AddChild("parent");
    parent->setLocalPosition({10, 0, 0});
    engine::Node* n = parent->AddChild("n");
    n->setLocalPosition({0, 0, -3});
    // The target is a world position. With the parent at x 10, writing it as a local one would end
    // at x 11. The 50 is ignored in favour of the node's own -3.
    KUtils::SetPosition(*n, Vec3{1, 2, 50});
    EXPECT_EQ(n->position(), Vec3(1, 2, -3));
}

TEST(KUtilsTest, ElementPicksStayInRangeAndEmptyListsAreRefused) {
    const std::vector<int> list{4, 5, 6};
    engine::Random random(3);
    std::set<int> seen;
    // In 200 draws all three values practically must turn up, which shows that both the first and
    // the last element can be picked.
    for (int i = 0; i < 200; ++i) seen.insert(KUtils::RandomElementUsing(list, random));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
    int pick = KUtils::GetRandom(list);
    EXPECT_TRUE(pick >= 4 && pick <= 6);
    const std::vector<int> empty;
    EXPECT_THROW(KUtils::GetRandom(empty), std::invalid_argument);
    EXPECT_THROW(KUtils::RandomElement(empty), std::invalid_argument);
}
