#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/pool/IPoolable.h"
#include "game/pool/Pool.h"

using engine::Node;
using game::Pool;
using game::PoolData;
using game::PoolObject;

namespace {

// Global so that components created inside the pool can reach it. SetUp empties it for each test,
// and tests clear it again just before the step they measure.
std::vector<std::string> gTrace;

// A pooled view that records its reset and whether it was still active then.
struct FakeView : engine::Component, game::IPoolable {
    int value = 0;
    void Reset() override {
        gTrace.push_back(std::string("reset active=") + (node()->activeSelf() ? "1" : "0"));
        value = 0;
    }
    void OnDisable() override { gTrace.push_back("disable"); }
};

// Has no reset of its own, so it stands in for components the pool must pass over, or for a
// template lacking the requested view.
struct Plain : engine::Component {};

PoolData Record(PoolObject kind, int count, std::string templateName) {
    PoolData data;
    data.poolObject = kind;
    data.count = count;
    data.templateName = std::move(templateName);
    return data;
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        gTrace.clear();
        Node* holder = scene.root().AddChild("Pool");
        pool = holder->AddComponent<Pool>();
        // Two boxes are made ahead and no popups, which covers both reuse of idle copies and
        // creation on demand.
        pool->objectForPool = {Record(PoolObject::BOX, 2, "Box"), Record(PoolObject::POPUP, 0, "PopUp")};
        // Builders are registered before the first frame because filling the pool needs them to
        // equip the copies.
        pool->RegisterPrefab(PoolObject::BOX, [](Node& n) { n.AddComponent<FakeView>(); });
        pool->RegisterPrefab(PoolObject::POPUP, [](Node& n) { n.AddComponent<Plain>(); });
        scene.Frame(0.016f);  // Start fills the pool
    }

    engine::Scene scene;
    Pool* pool = nullptr;
};

}  // namespace

TEST_F(PoolTest, StartMakesInactiveCopiesNamedAfterTheTemplate) {
    EXPECT_EQ(pool->IdleCount(PoolObject::BOX), 2u);
    EXPECT_EQ(pool->IdleCount(PoolObject::POPUP), 0u);
    ASSERT_EQ(pool->node()->childCount(), 2);
    for (auto& child : pool->node()->children()) {
        EXPECT_EQ(child->name(), "Box");
        EXPECT_FALSE(child->activeSelf());
        EXPECT_NE(child->GetComponent<FakeView>(), nullptr);
    }
    EXPECT_EQ(&scene.Singleton<Pool>(), pool);
}

TEST_F(PoolTest, RunningOutGrowsThePoolAndFreedCopiesStay) {
    std::set<Node*> handed;
    for (int i = 0; i < 3; ++i) {
        // The first two rounds empty the prepared stock; the third has to create a copy.
        Node* copy = pool->Alloc(PoolObject::BOX);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), pool->node());
        handed.insert(copy);
    }
    EXPECT_EQ(handed.size(), 3u) << "three distinct copies";
    EXPECT_EQ(pool->node()->childCount(), 3) << "the third newly made";
    EXPECT_EQ(pool->IdleCount(PoolObject::BOX), 0u);
    for (Node* copy : handed) pool->Free(PoolObject::BOX, copy);
    // The pool keeps its grown size: all 3 copies are idle, not just the 2 from the record.
    EXPECT_EQ(pool->IdleCount(PoolObject::BOX), 3u);
    // An empty kind makes one on demand too.
    EXPECT_EQ(pool->Alloc(PoolObject::POPUP)->name(), "PopUp");
}

TEST_F(PoolTest, FreeResetsBeforeDeactivatingAndTheFreedCopyComesBackFirst) {
    Node* elsewhere = scene.root().AddChild("Room");
    auto* view = pool->Alloc<FakeView>(PoolObject::BOX);
    view->value = 42;
    // Moves the copy away as a real user would, so that Free has to bring it back under the pool's
    // node.
    view->node()->SetParent(elsewhere);
    gTrace.clear();

    pool->Free(PoolObject::BOX, view->node());
    // The reset must run while the node is still active; deactivating first would reverse the two
    // entries and record active=0.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"reset active=1", "disable"}));
    EXPECT_EQ(view->value, 0);
    EXPECT_EQ(view->node()->parent(), pool->node());
    EXPECT_FALSE(view->node()->activeSelf());

    EXPECT_EQ(pool->Alloc<FakeView>(PoolObject::BOX), view) << "last in, first out";
}

TEST_F(PoolTest, FreeResetsEveryPoolablePartInOrderHoweverMany) {
    Node* copy = pool->Alloc(PoolObject::POPUP);
    std::vector<FakeView*> parts;
    for (int i = 0; i < 11; ++i) {
        parts.push_back(copy->AddComponent<FakeView>());
        // Starts each part at a non-zero value, so a skipped reset is visible afterwards.
        parts.back()->value = i + 1;
        // Puts plain components after parts 0, 3, 6 and 9, so the poolable ones are not all
        // adjacent.
        if (i % 3 == 0) copy->AddComponent<Plain>();
    }
    gTrace.clear();
    pool->Free(PoolObject::POPUP, copy);
    for (FakeView* part : parts) EXPECT_EQ(part->value, 0);
    // Each of the 11 parts leaves one reset and one disable, 22 entries in all, with the resets
    // filling the first 11.
    ASSERT_EQ(gTrace.size(), 2 * parts.size());
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(gTrace[i], "reset active=1") << "all resets before any disable";
}

TEST_F(PoolTest, MisuseIsRefusedWithoutCorruptingTheStacks) {
    // A kind without a record.
    EXPECT_THROW(pool->Alloc(PoolObject::GOD), std::out_of_range);
    Node* stray = scene.root().AddChild("Stray");
    // For a kind without a record, Free still deactivates the node but leaves it under its old
    // parent, since there is no stack to put it on.
    pool->Free(PoolObject::GOD, stray);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_EQ(stray->parent(), &scene.root());

    // Freeing the same copy twice must not hand it out twice.
    Node* a = pool->Alloc(PoolObject::BOX);
    pool->Free(PoolObject::BOX, a);
    // The first Free brings the idle count from 1 back to 2; this one must leave it there. A
    // second entry for the same node would let two users share one copy.
    pool->Free(PoolObject::BOX, a);
    EXPECT_EQ(pool->IdleCount(PoolObject::BOX), 2u);
    EXPECT_NE(pool->Alloc(PoolObject::BOX), pool->Alloc(PoolObject::BOX));

    // Asking for a component the template lacks gives the copy back.
    size_t idle = pool->IdleCount(PoolObject::POPUP);
    // No popup is idle at this point, so Alloc makes one, finds no FakeView on it and throws. The
    // new copy goes to the idle stack, hence the count of one more.
    EXPECT_THROW(pool->Alloc<FakeView>(PoolObject::POPUP), std::logic_error);
    EXPECT_EQ(pool->IdleCount(PoolObject::POPUP), idle + 1);
}

TEST_F(PoolTest, CopiesDestroyedByTheirUserAreNotHandedOutAgain) {
    Node* a = pool->Alloc(PoolObject::BOX);
    pool->Free(PoolObject::BOX, a);
    a->Destroy();
    // Runs a frame after Destroy while the copy still counts as returned, so the following Alloc
    // has to skip it and supply a live one.
    scene.Frame(0.016f);
    Node* next = pool->Alloc(PoolObject::BOX);
    EXPECT_FALSE(next->isDestroyed());
    EXPECT_TRUE(next->activeSelf());
}

TEST(PoolStartTest, DuplicateRecordsKeepTheFirstAndEarlyAllocFillsThePool) {
    engine::Log::SetEcho(false);
    engine::Scene scene;
    auto* pool = scene.root().AddChild("Pool")->AddComponent<Pool>();
    pool->objectForPool = {Record(PoolObject::BOX, 1, "First"), Record(PoolObject::BOX, 5, "Second")};
    // Before the scene's first frame: another component's Start may come first.
    EXPECT_EQ(pool->Alloc(PoolObject::BOX)->name(), "First");
    // One child shows that just the first record was used: its count is 1, and the second record
    // would have added 5 more.
    EXPECT_EQ(pool->node()->childCount(), 1);
    scene.Frame(0.016f);
    EXPECT_EQ(pool->node()->childCount(), 1) << "Start must not fill a second time";
}
