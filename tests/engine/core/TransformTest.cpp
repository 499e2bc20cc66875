#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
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
    EXPECT_TRUE(changes([&] { c.inner->SetParent(fresh); })) << "a grandparent's new parent";
    EXPECT_FALSE(changes([&] { c.leaf->AddChild("child")->setLocalPosition({1, 0, 0}); })) << "a child moving";
    Node* child = c.leaf->AddChild("late");
    EXPECT_GT(child->worldStamp(), c.leaf->worldStamp()) << "a new node has a stamp no node had before";
    fresh->setLocalPosition({0, 6, 0});
    EXPECT_EQ(child->worldStamp(), fresh->worldStamp()) << "a move reaches the grandchildren";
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

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One level's transform alone: a root node has no parent to walk to.
void CopyLevel(Node& probe, const Node& level) {
    probe.setLocalPosition(level.localPosition());
    probe.setLocalScale(level.localScale());
    probe.setLocalRotation(level.localRotation());
}

struct WalkCase {
    const char* what;
    int depth;
    std::function<void(std::vector<Node*>&)> shape;  // the chain, root first
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.what; }

class TransformWalks : public ::testing::TestWithParam<WalkCase> {};

// The walks up the tree skip work on plain levels; the answer must still be, to the bit, that
// of applying each level alone in turn (negative zeros included).
TEST_P(TransformWalks, GiveTheBitsOfOneLevelAtATime) {
    Scene scene;
    Scene probeScene;
    Node& probe = probeScene.root();
    std::vector<Node*> chain{&scene.root()};
    for (int i = 0; i < GetParam().depth; ++i) chain.push_back(chain.back()->AddChild("n" + std::to_string(i)));
    GetParam().shape(chain);
    const Node* leaf = chain.back();

    const Vec3 points[] = {{0, 0, 0}, {-0.f, -0.f, -0.f}, {1.3f, -7.25f, 0.01f}, {1e-7f, 3e5f, -2}};
    for (const Vec3& point : points) {
        Vec3 up = point;
        for (size_t i = chain.size(); i-- > 0;) {
            CopyLevel(probe, *chain[i]);
            up = probe.TransformPoint(up);
        }
        EXPECT_TRUE(SameBits(leaf->TransformPoint(point), up)) << GetParam().what;

        Vec3 down = point;
        for (const Node* level : chain) {
            CopyLevel(probe, *level);
            down = probe.InverseTransformPoint(down);
        }
        EXPECT_TRUE(SameBits(leaf->InverseTransformPoint(point), down)) << GetParam().what;
    }
    const Node::Pose pose = leaf->WorldPose();
    EXPECT_TRUE(SameBits(pose.position, leaf->position())) << GetParam().what;
    EXPECT_TRUE(SameBits(pose.lossyScale, leaf->lossyScale())) << GetParam().what;
    EXPECT_EQ(pose.rotation, leaf->worldRotation()) << GetParam().what;
    EXPECT_EQ(pose.stamp, leaf->worldStamp()) << GetParam().what;
}

// What a node keeps of its chain for InverseTransformPoint follows each change along the chain,
// to the bit: the answer is that of a chain built as it now stands.
TEST(Transform, AKeptInverseFollowsEveryChangeOfTheChain) {
    struct Change {
        const char* what;
        std::function<void(Chain&)> apply;
    };
    const Change changes[] = {
        {"parent moved", [](Chain& c) { c.inner->setLocalPosition({0.5f, -3, 0}); }},
        {"outermost moved", [](Chain& c) { c.outer->setLocalPosition({-1.25f, 2, 0.5f}); }},
        {"outermost scaled", [](Chain& c) { c.outer->setLocalScale({2, 0.5f, 1}); }},
        {"parent turned", [](Chain& c) { c.inner->setLocalRotation(30); }},
        {"parent moved elsewhere", [](Chain& c) {
             Node* other = c.scene.root().AddChild("other");
             other->setLocalPosition({7, 0.25f, 0});
             c.inner->SetParent(other);
         }},
        // Equal values: nothing is stamped, yet the sign of a zero answer follows the zeros.
        {"zeros of the other sign", [](Chain& c) {
             c.inner->setLocalPosition({-0.f, -0.f, -0.f});
             c.leaf->setLocalPosition({-0.f, -0.f, -0.f});
         }},
    };
    const Vec3 points[] = {{0, 0, 0}, {-0.f, -0.f, -0.f}, {1.3f, -7.25f, 0.01f}};
    for (const Change& change : changes) {
        Chain kept, fresh;
        for (Chain* c : {&kept, &fresh}) c->outer->setLocalPosition({3, -0.5f, 0});
        for (const Vec3& p : points) kept.leaf->InverseTransformPoint(p);
        change.apply(kept);
        change.apply(fresh);
        for (const Vec3& p : points)
            EXPECT_TRUE(SameBits(kept.leaf->InverseTransformPoint(p), fresh.leaf->InverseTransformPoint(p))) << change.what;
    }
}

// A parent scaled on one axis only is still scaled, both ways.
TEST(Transform, AScaleOnAnyOneAxisCounts) {
    for (const Vec3 scale : {Vec3{1, 3, 1}, Vec3{1, 1, -2}, Vec3{4, 1, 1}}) {
        Chain c;
        c.inner->setLocalScale({9, 9, 9});
        c.inner->setLocalScale(scale);
        c.leaf->setLocalPosition({1, 1, 1});
        EXPECT_EQ(c.leaf->position(), scale);
        EXPECT_EQ(c.leaf->lossyScale(), scale);
        EXPECT_EQ(c.leaf->WorldPose().lossyScale, scale);
        c.leaf->setPosition(scale);
        EXPECT_EQ(c.leaf->localPosition(), (Vec3{1, 1, 1}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, TransformWalks,
    ::testing::Values(
        WalkCase{"offsets only", 3,
                 [](std::vector<Node*>& c) {
                     c[2]->setLocalPosition({0, 19.5f, 0});
                     c[3]->setLocalPosition({-0.f, 0.1f, -0.f});
                 }},
        WalkCase{"scaled and turned, then back to plain", 3,
                 [](std::vector<Node*>& c) {
                     c[1]->setLocalScale({2, -1, 0.5f});
                     c[1]->setLocalScale(1.f);
                     c[2]->setLocalRotation(45);
                     c[2]->setLocalRotation(-0.f);
                     c[3]->setLocalPosition({0.3f, -0.7f, 0});
                 }},
        WalkCase{"scaled, flat and turned", 4,
                 [](std::vector<Node*>& c) {
                     c[1]->setLocalScale({2, 3, 1});
                     c[2]->setLocalRotation(30);
                     c[2]->setLocalPosition({1, 2, 3});
                     c[3]->setLocalScale({0, 1, 1});
                     c[4]->setLocalPosition({-0.5f, 0.25f, 0});
                 }},
        WalkCase{"deeper than the walk keeps at hand", 40,
                 [](std::vector<Node*>& c) {
                     for (size_t i = 1; i < c.size(); ++i) {
                         c[i]->setLocalPosition({0.1f * static_cast<float>(i), -0.3f, 0.01f});
                         if (i % 7 == 0) c[i]->setLocalRotation(static_cast<float>(i));
                         if (i % 11 == 0) c[i]->setLocalScale({1.5f, 0.5f, 1});
                     }
                 }}),
    [](const ::testing::TestParamInfo<WalkCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == ',') ch = '_';
        return name;
    });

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
        auto r = at->editRect();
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
        auto r = n->editRect();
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
        {"own rect", [&] { t.button->editRect().anchoredPosition.x += 3; }},
        {"ancestor rect", [&] { t.panel->editRect().sizeDelta.y -= 40; }},
        {"middle rect", [&] { t.row->editRect().anchorMin.x = 0.05f; }},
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
    t.other->editRect().anchoredPosition.y += 1;
    (void)t.button->rectOrNull();
    (void)t.row->CanvasRect();
    EXPECT_EQ(stamp(), before) << "another tree, a read";
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"ancestor rect", [&] { t.panel->editRect().anchoredPosition.x += 1; }},
        {"child rect", [&] { t.button->editRect().sizeDelta.x += 1; }},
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

// A read leaves the rectangle and everything worked out from it alone; a write is an edit,
// announced when it begins and again when it ends, so a named edit held over several
// statements still tells the layouts once its last write is made.
static_assert(!std::is_assignable_v<decltype((std::declval<Node&>().rect().anchoredPosition)), Vec2>,
              "rect() must not hand out a writable rectangle");

TEST(RectEdit, ReadsChangeNothingAndEveryEditIsAnnouncedAtItsEnd) {
    Scene scene;
    Node* panel = scene.root().AddChild("panel");
    Node* label = panel->AddChild("label");
    EXPECT_FALSE(label->isUI());
    EXPECT_EQ(label->rect().sizeDelta, (Vec2{100, 100})) << "a node without a rectangle reads the default one";
    EXPECT_FALSE(label->isUI()) << "a read must not make a UI node";

    label->editRect() = RectTransform::At({0, 0}, {40, 20});
    panel->editRect() = RectTransform::Stretch();
    const Rect before = label->CanvasRect();
    const unsigned long long clock = Node::rectClock(), stamp = panel->rectTreeStamp();
    EXPECT_EQ(label->rect().sizeDelta, (Vec2{40, 20}));
    EXPECT_EQ(label->CanvasRect().w, before.w);
    EXPECT_EQ(Node::rectClock(), clock);
    EXPECT_EQ(panel->rectTreeStamp(), stamp);

    unsigned long long inside = 0;
    {
        auto r = label->editRect();
        r.sizeDelta = {60, 20};
        r.anchoredPosition.x = 5;
        inside = Node::rectClock();
    }
    EXPECT_GT(Node::rectClock(), inside) << "the end of a named edit must announce its writes";
    EXPECT_GT(panel->rectTreeStamp(), stamp);
    EXPECT_EQ(label->CanvasRect().w, 60);
    EXPECT_EQ(label->CanvasRect().x, before.x - 10 + 5) << "wider about its centre, then moved";
}
