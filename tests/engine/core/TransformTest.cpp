#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Chain {
    Scene scene;
    Node* outer = scene.root().AddChild("outer");
    Node* inner = outer->AddChild("inner");
    Node* leaf = inner->AddChild("leaf");
};

// A stamp taken from a node stays as long as nothing moves it or any of its ancestors.
TEST(WorldStamp, ChangesWithTheNodeOrAnyAncestorAndNotOtherwise) {
    Chain c;
    c.leaf->setLocalPosition({1, 2, 3});
    const auto still = c.leaf->worldStamp();
    c.leaf->setLocalPosition({1, 2, 3});
    c.leaf->setLocalScale(1.f);
    c.leaf->setLocalRotation(0);
    c.outer->AddChild("sibling")->setLocalPosition({9, 9, 9});
    EXPECT_EQ(c.leaf->worldStamp(), still) << "same values and other branches leave it";

    auto changes = [&](auto&& change) {
        const auto before = c.leaf->worldStamp();
        change();
        return c.leaf->worldStamp() != before;
    };
    EXPECT_TRUE(changes([&] { c.leaf->setPosition({0, 0, 0}); }));
    EXPECT_TRUE(changes([&] { c.inner->setLocalScale({2, 1, 1}); }));
    EXPECT_TRUE(changes([&] { c.outer->setLocalRotation(30); }));
    EXPECT_TRUE(changes([&] { c.outer->setLocalPosition({0, 5, 0}); }));
    // A fresh parent with an old stamp must not bring back a stamp seen before.
    Node* fresh = c.scene.root().AddChild("fresh");
    EXPECT_TRUE(changes([&] { c.leaf->SetParent(fresh); }));
    EXPECT_TRUE(changes([&] { c.leaf->SetParent(c.inner); }));
}

// Unscaled, unturned parents are skipped over; scaled and turned ones still count.
TEST(Transform, PointsGoThereAndBackThroughScaledAndTurnedParents) {
    Chain c;
    c.outer->setLocalPosition({10, -4, 0});
    c.inner->setLocalPosition({0.5f, 0.25f, 1});
    c.leaf->setLocalPosition({2, 1, 0});
    EXPECT_EQ(c.leaf->position(), (Vec3{12.5f, -2.75f, 1}));
    c.inner->setLocalScale({2, 3, 1});
    c.outer->setLocalRotation(90);
    const Vec3 world = c.leaf->position();
    EXPECT_NEAR(world.x, 10 - 0.25f - 3, 1e-5f);
    EXPECT_NEAR(world.y, -4 + 0.5f + 4, 1e-5f);
    c.leaf->setPosition({1, 1, 1});
    const Vec3 back = c.leaf->position();
    EXPECT_NEAR(back.x, 1, 1e-5f);
    EXPECT_NEAR(back.y, 1, 1e-5f);
    EXPECT_NEAR(back.z, 1, 1e-5f);
}

}  // namespace

namespace {

// Each level resolved in turn against its parent's rectangle, the canvas at the top.
Rect ByHand(const Scene& scene, const std::vector<Node*>& chain) {
    Rect r{0, 0, scene.canvasSize().x, scene.canvasSize().y};
    for (Node* n : chain) r = n->rectOrNull() ? n->rectOrNull()->Resolve(r) : r;
    return r;
}

// Rectangles of UI nodes nested deeper than any screen needs, and of a plain node among
// them, come out as resolving level by level would give.
TEST(CanvasRect, MatchesResolvingEachLevelUnderDeepNesting) {
    Scene scene;
    scene.setCanvasSize({720, 1280});
    std::vector<Node*> chain;
    Node* at = scene.root().AddChild("plain");  // not UI: its children measure against the canvas
    for (int i = 0; i < 40; ++i) {
        at = at->AddChild("ui" + std::to_string(i));
        RectTransform& r = at->rect();
        r.anchorMin = {0.05f * static_cast<float>(i % 3), 0.1f};
        r.anchorMax = {0.9f, 0.95f - 0.01f * static_cast<float>(i % 5)};
        r.sizeDelta = {static_cast<float>(i % 7) - 3, 2};
        r.anchoredPosition = {1.5f, -0.5f * static_cast<float>(i % 4)};
        r.pivot = {0.25f, 0.75f};
        chain.push_back(at);
    }
    for (size_t depth : {size_t{1}, size_t{31}, size_t{32}, size_t{33}, size_t{40}}) {
        std::vector<Node*> upTo(chain.begin(), chain.begin() + static_cast<long>(depth));
        EXPECT_EQ(upTo.back()->CanvasRect(), ByHand(scene, upTo)) << depth;
    }
    Node* plain = chain.back()->AddChild("plain child");
    EXPECT_EQ(plain->CanvasRect(), chain.back()->CanvasRect());
    EXPECT_EQ(chain[10]->CanvasRectIn(chain[9]->ChildrenCanvasRect()), chain[10]->CanvasRect());
    EXPECT_EQ(scene.root().ChildrenCanvasRect(), (Rect{0, 0, 720, 1280}));
}

}  // namespace

namespace {

// A small UI tree beside a plain branch, every UI node with its own anchors and offsets.
struct UiTree {
    Scene scene;
    Node* plain = scene.root().AddChild("plain");
    Node* panel = Ui(scene.root().AddChild("panel"), 0.1f);
    Node* row = Ui(panel->AddChild("row"), 0.2f);
    Node* button = Ui(row->AddChild("button"), 0.3f);
    Node* other = Ui(scene.root().AddChild("other"), 0.4f);
    static Node* Ui(Node* n, float k) {
        RectTransform& r = n->rect();
        r.anchorMin = {k, k / 2};
        r.anchorMax = {1 - k / 3, 1 - k};
        r.sizeDelta = {10 * k, -20 * k};
        r.anchoredPosition = {5 * k, 7 * k};
        return n;
    }
    // The chain from the outermost UI ancestor down, as CanvasRect reads it.
    static Rect Expected(const Scene& scene, const Node* n) {
        std::vector<const Node*> chain;
        for (const Node* at = n; at; at = at->parent() && at->parent()->isUI() ? at->parent() : nullptr)
            chain.insert(chain.begin(), at);
        Rect r{0, 0, scene.canvasSize().x, scene.canvasSize().y};
        for (const Node* at : chain) r = at->CanvasRectIn(r);
        return r;
    }
};

// The kept rectangles follow every change that moves them: a node's own rectangle, an
// ancestor's, a new parent (UI or not), a plain ancestor turning UI, the canvas size.
TEST(CanvasRect, KeptAnswerFollowsEveryChangeThatMovesIt) {
    UiTree t;
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"own rect", [&] { t.button->rect().anchoredPosition.x += 3; }},
        {"ancestor rect", [&] { t.panel->rect().sizeDelta.y -= 40; }},
        {"middle rect", [&] { t.row->rect().anchorMin.x = 0.05f; }},
        {"canvas size", [&] { t.scene.setCanvasSize({720, 1280}); }},
        {"new UI parent", [&] { t.row->SetParent(t.other); }},
        {"plain parent", [&] { t.button->SetParent(t.plain); }},
        {"plain turns UI", [&] { UiTree::Ui(t.plain, 0.15f); }},
        {"back under the panel", [&] { t.row->SetParent(t.panel); t.button->SetParent(t.row); }},
        {"same canvas size", [&] { t.scene.setCanvasSize({720, 1280}); }},
    };
    const std::vector<Node*> all = {t.plain, t.panel, t.row, t.button, t.other};
    for (Node* n : all) EXPECT_EQ(n->CanvasRect(), UiTree::Expected(t.scene, n)) << n->name();
    for (const auto& [what, change] : changes) {
        change();
        for (Node* n : all) EXPECT_EQ(n->CanvasRect(), UiTree::Expected(t.scene, n)) << what << ": " << n->name();
    }
}

// The stamp a caller keeps instead of the rectangles moves with what CanvasRect reads, and
// stays when only another tree or a reader changes.
TEST(CanvasRectStamp, GrowsWithTheChainAndChildrenAndNotWithOtherTrees) {
    UiTree t;
    auto stamp = [&] { return t.row->canvasRectStamp(); };
    auto before = stamp();
    t.other->rect().anchoredPosition.y += 1;
    (void)t.button->rectOrNull();
    (void)t.row->CanvasRect();
    EXPECT_EQ(stamp(), before) << "another tree, a read";
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"ancestor rect", [&] { t.panel->rect().anchoredPosition.x += 1; }},
        {"child rect", [&] { t.button->rect().sizeDelta.x += 1; }},
        {"child added", [&] { t.row->AddChild("new"); }},
        {"child leaves", [&] { t.button->SetParent(t.other); }},
        {"child destroyed", [&] { t.row->child(0)->Destroy(); }},
        {"new parent", [&] { t.row->SetParent(t.other); }},
    };
    for (const auto& [what, change] : changes) {
        before = stamp();
        change();
        EXPECT_GT(stamp(), before) << what;
    }
}

}  // namespace
