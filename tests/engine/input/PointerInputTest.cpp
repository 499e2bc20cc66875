#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/IRaycastGroup.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"

using namespace engine;

namespace {

// Draws nothing; it exists so that raycastTarget and sortingOrder, which decide hits, can be set
// at construction.
struct Box : Graphic {
    explicit Box(bool hits = true, int order = 0) {
        raycastTarget = hits;
        sortingOrder = order;
    }
    void Draw(DrawContext&) override {}
};

// Both flags can be changed between presses, so a test can switch a group's behaviour without
// rebuilding the scene.
struct Group : Component, IRaycastGroup {
    bool blocks = true, interactable = true;
    bool BlocksRaycasts() const override { return blocks; }
    bool Interactable() const override { return interactable; }
};

// Writes "<tag>:<event>" for every event it takes.
struct Recorder : Component, IPointerHandler {
    // Not owned: it points at the fixture's log, which several recorders share.
    std::vector<std::string>* log;
    std::string tag;
    bool press, drag;
    // By default a recorder takes presses and refuses drags, so a drag has to look for another
    // handler.
    Recorder(std::vector<std::string>* l, std::string t, bool takesPress = true, bool takesDrag = false)
        : log(l), tag(std::move(t)), press(takesPress), drag(takesDrag) {}
    void Rec(const char* e) { log->push_back(tag + ":" + e); }
    void OnPointerDown(PointerEventData&) override { Rec("down"); }
    void OnPointerUp(PointerEventData&) override { Rec("up"); }
    void OnPointerClick(PointerEventData&) override { Rec("click"); }
    void OnBeginDrag(PointerEventData&) override { Rec("begin"); }
    void OnDrag(PointerEventData&) override { Rec("drag"); }
    void OnEndDrag(PointerEventData&) override { Rec("end"); }
    bool HandlesPress() const override { return press; }
    bool HandlesDrag() const override { return drag; }
};

class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        scene.root().AddChild("Camera")->AddComponent<Camera>();
        input = &scene.Provide<PointerInput>();
        input->SetViewport(540, 960);
        canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = RectTransform::Stretch();
    }
    // A UI panel given in canvas units (y up).
    Node* Panel(Node* parent, const char* name, Rect r, bool hits = true) {
        Node* n = parent->AddChild(name);
        n->editRect() = RectTransform::At({0, 0}, {r.w, r.h}, {r.x, r.y}, {0, 0});
        n->AddComponent<Box>(hits);
        return n;
    }
    // A field object at a world position with a 1x1 collider.
    Node* FieldObject(const char* name, Vec3 pos, int order = 0) {
        Node* n = scene.root().AddChild(name);
        n->setLocalPosition(pos);
        n->AddComponent<Box>(false, order);
        n->AddComponent<BoxCollider2D>();
        return n;
    }
    void Tap(Vec2 p) {
        input->Down(0, p);
        input->Up(0, p);
    }
    Scene scene;
    PointerInput* input = nullptr;
    Node* canvas = nullptr;
    std::vector<std::string> log;
};

// Screen (270, 480) is the world origin; canvas y is 960 - screen y at this size.
TEST_F(PointerInputTest, UiIsHitBeforeTheFieldAndOnlyWhereItIs) {
    // Covers the screen centre, where "cat" also lies, so the first tap has both a UI and a field
    // candidate.
    Node* button = Panel(canvas, "button", {220, 430, 100, 100});
    button->AddComponent<Recorder>(&log, "ui");
    FieldObject("cat", {0, 0})->AddComponent<Recorder>(&log, "cat");
    FieldObject("cat2", {3, 0})->AddComponent<Recorder>(&log, "cat2");

    Tap({270, 480});
    Tap({420, 480});  // world (3, 0), no UI there
    EXPECT_EQ(log, (std::vector<std::string>{"ui:down", "ui:up", "ui:click", "cat2:down", "cat2:up", "cat2:click"}));
    EXPECT_TRUE(input->IsPointerOverUI(Vec2{270, 480}));
    EXPECT_FALSE(input->IsPointerOverUI(Vec2{420, 480}));
    EXPECT_FALSE(input->IsPointerOverUI(0)) << "pointer 0 was last seen over the field";
    // A second pointer id keeps its own position: pointer 3 is over the button although pointer 0
    // was last over the field.
    input->Down(3, {270, 480});
    EXPECT_TRUE(input->IsPointerOverUI(3));
    input->Up(3, {270, 480});
}

TEST_F(PointerInputTest, TopmostUiWinsAndHitsRespectMasksAndGroups) {
    struct Clip : Box {
        bool ClipsChildren(Rect& r) const override {
            r = node()->CanvasRect();
            return true;
        }
    };
    Node* under = Panel(canvas, "under", {0, 0, 540, 960});
    under->AddComponent<Recorder>(&log, "under");
    Node* over = Panel(canvas, "over", {200, 400, 100, 100});
    over->AddComponent<Recorder>(&log, "over");
    Node* viewport = canvas->AddChild("viewport");
    viewport->editRect() = RectTransform::At({0, 0}, {100, 100}, {0, 0}, {0, 0});
    viewport->AddComponent<Clip>()->raycastTarget = false;
    // Sticks out of its viewport: only its inside part takes hits.
    Node* row = Panel(viewport, "row", {0, 50, 300, 40});
    row->AddComponent<Recorder>(&log, "row");

    Tap({250, 510});  // canvas (250, 450): over is drawn after under
    Tap({50, 890});   // canvas (50, 70): row inside the viewport
    Tap({250, 890});  // canvas (250, 70): row, but outside the viewport
    EXPECT_EQ(log, (std::vector<std::string>{"over:down", "over:up", "over:click", "row:down", "row:up", "row:click",
                                             "under:down", "under:up", "under:click"}));

    log.clear();
    auto* group = over->AddComponent<Group>();
    group->blocks = false;
    input->Down(0, {250, 510});
    EXPECT_EQ(log, std::vector<std::string>{"under:down"}) << "a group that lets hits through";
    input->Up(0, {250, 510});

    log.clear();
    group->blocks = true;
    group->interactable = false;
    FieldObject("cat", {-0.4f, 0.6f})->AddComponent<Recorder>(&log, "cat");
    Tap({250, 510});
    EXPECT_TRUE(log.empty()) << "a non-interactable group stops the pointer but takes no events";
}

TEST_F(PointerInputTest, FieldHitPicksSortingOrderThenNearestZ) {
    struct Case {
        int orderA;
        float zA;
        int orderB;
        float zB;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "b"},     // a tie goes to the later one
        {5, 0, 1, 0, "a"},     // higher sorting order
        {1, -2, 1, 0, "a"},    // same order: smaller z is in front
        {1, -2, 2, 5, "b"},    // order beats z
    };
    for (const Case& c : cases) {
        Scene s;
        s.root().AddChild("Camera")->AddComponent<Camera>();
        Node* first = s.root().AddChild("a");
        first->setLocalPosition({0, 0, c.zA});
        first->AddComponent<Box>(false, c.orderA);
        first->AddComponent<BoxCollider2D>();
        auto* in = &s.Provide<PointerInput>();
        Node* second = s.root().AddChild("b");
        second->setLocalPosition({0, 0, c.zB});
        second->AddComponent<Box>(false, c.orderB);
        second->AddComponent<BoxCollider2D>();
        Node* hit = in->RaycastField({270, 480});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.expected) << c.orderA << "/" << c.zA << " vs " << c.orderB << "/" << c.zB;
    }
}

TEST_F(PointerInputTest, TiesStayWithTheLastEnabledThroughManyRemovals) {
    // Enough to make the registry squeeze out its holes on the way.
    std::vector<Node*> stack;
    // Identical positions and orders make every pair a tie, so only the order of enabling can
    // decide.
    for (int i = 0; i < 60; ++i) stack.push_back(FieldObject(("n" + std::to_string(i)).c_str(), {0, 0, 0}));
    // Leaves 0 to 9 and the multiples of 7 from 14 to 56 active, 17 of 60. The gaps are spread
    // through the list, so squeezing them out must keep the survivors in order; 56 is then the
    // last, and 49 after it.
    for (int i = 59; i >= 10; --i)
        if (i % 7 != 0) stack[static_cast<size_t>(i)]->SetActive(false);
    EXPECT_EQ(input->RaycastField({270, 480}), stack[56]);
    stack[56]->SetActive(false);
    EXPECT_EQ(input->RaycastField({270, 480}), stack[49]);
    stack[20]->SetActive(true);  // enabled again: now the last one
    EXPECT_EQ(input->RaycastField({270, 480}), stack[20]);
    // Some of these are inactive already, so a repeated SetActive(false) must do no harm to the
    // registry.
    for (Node* n : stack) n->SetActive(false);
    EXPECT_EQ(input->RaycastField({270, 480}), nullptr);
}

TEST_F(PointerInputTest, ColliderFollowsOffsetAndWorldScale) {
    Node* parent = scene.root().AddChild("room");
    parent->setLocalScale(2);
    Node* cat = parent->AddChild("cat");
    cat->setLocalPosition({1, 0});  // world x = 2
    auto* col = cat->AddComponent<BoxCollider2D>();
    col->size = {1, 1};
    // The parent's scale applies to position, offset and size: x = 1 * 2 = 2, y = 1 * 2 = 2, and a
    // 1 x 1 box becomes 2 x 2, reaching from (1, 1) to (3, 3).
    col->offset = {0, 1};  // world centre (2, 2), 2 x 2 units
    EXPECT_EQ(col->bounds(), (Rect{1, 1, 2, 2}));
    // World (2.9, 2.9) is just inside the upper right corner; without the scale the box would end
    // well short of it.
    EXPECT_EQ(input->RaycastField({270 + 2.9f * 50, 480 - 2.9f * 50}), cat);
    // World (2, 0) is the cat's own position, which the offset has moved the collider away from.
    EXPECT_EQ(input->RaycastField({270 + 2 * 50, 480}), nullptr);
    cat->SetActive(false);
    // The centre of the collider, so nothing but the inactive node explains the miss.
    EXPECT_EQ(input->RaycastField({270 + 2 * 50, 480 - 2 * 50}), nullptr);
}

TEST_F(PointerInputTest, TapVersusDragAndDragsFollowThePressedObject) {
    Node* cat = FieldObject("cat", {0, 0});
    cat->AddComponent<Recorder>(&log, "cat", true, true);
    FieldObject("other", {4, 0})->AddComponent<Recorder>(&log, "other", true, true);

    input->Down(0, {270, 480});
    input->Move(0, {275, 480});  // under the threshold
    input->Up(0, {275, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"cat:down", "cat:up", "cat:click"}));

    log.clear();
    input->Down(0, {270, 480});
    // Ten pixels pass the threshold, and this one move yields both "begin" and the first "drag".
    input->Move(0, {280, 480});
    input->Move(0, {470, 480});  // over "other": the cat keeps the drag
    EXPECT_EQ(input->pressedCount(), 1);
    // A finished drag gives "end" before "up" and no click, and "other" gets nothing although the
    // pointer is released over it.
    input->Up(0, {470, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"cat:down", "cat:begin", "cat:drag", "cat:drag", "cat:end", "cat:up"}));
    EXPECT_FALSE(input->AnyTouching());
}

TEST_F(PointerInputTest, DragThresholdScalesWithTheWindow) {
    input->SetViewport(1080, 1920);
    // The camera needs the new size as well, so that the window centre (540, 960) still falls on
    // the world origin.
    scene.FindObjectOfType<Camera>()->setViewport(1080, 1920);
    FieldObject("cat", {0, 0})->AddComponent<Recorder>(&log, "cat", true, true);
    input->Down(0, {540, 960});
    // At twice the base size 12 pixels count as 6 and stay a press; the next move, 17 pixels from
    // the start, counts as 8.5 and begins the drag.
    input->Move(0, {552, 960});  // 12 px: a tap at this size
    EXPECT_EQ(log, std::vector<std::string>{"cat:down"});
    input->Move(0, {557, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"cat:down", "cat:begin", "cat:drag"}));
    input->Up(0, {557, 960});
}

TEST_F(PointerInputTest, DragBubblesToTheListAndEndsTheButtonPress) {
    Node* list = Panel(canvas, "list", {0, 0, 540, 960});
    // Takes drags but not presses, the reverse of the button inside it, so one gesture is split
    // between parent and child.
    list->AddComponent<Recorder>(&log, "list", false, true);
    Node* button = Panel(list, "button", {200, 400, 100, 100});
    button->AddComponent<Recorder>(&log, "button");

    input->Down(0, {250, 510});
    // The button can't take the drag, so it goes up to the list; the button gets "up" at once,
    // without a click, and the later release sends it nothing more.
    input->Move(0, {250, 540});
    input->Up(0, {250, 540});
    EXPECT_EQ(log, (std::vector<std::string>{"button:down", "list:begin", "button:up", "list:drag", "list:end"}));

    log.clear();
    input->Down(0, {250, 510});
    // A click needs the release to be over the pressed object; here the button gets just its "up".
    input->Up(0, {100, 100});  // released off the button
    EXPECT_EQ(log, (std::vector<std::string>{"button:down", "button:up"}));
}

TEST_F(PointerInputTest, HandlerThatDestroysItsObjectEndsThePressSafely) {
    struct Box2 : Component, IPointerHandler {
        void OnPointerDown(PointerEventData&) override { node()->Destroy(); }
    };
    Node* box = FieldObject("box", {0, 0});
    // Added before the recorder, so it takes the press first and destroys the node while the event
    // is still being delivered. The recorder must then hear nothing, neither the rest of this
    // press nor the move and release.
    box->AddComponent<Box2>();
    box->AddComponent<Recorder>(&log, "box", true, true);
    input->Down(0, {270, 480});
    input->Move(0, {300, 480});
    input->Up(0, {300, 480});
    EXPECT_TRUE(log.empty());
    // The node is looked up after a frame has run, once the destruction has been carried through.
    scene.Frame(0.016f);
    EXPECT_EQ(scene.Find("box"), nullptr);
}

TEST_F(PointerInputTest, SeveralPointersAndCancel) {
    FieldObject("a", {0, 0})->AddComponent<Recorder>(&log, "a", true, true);
    FieldObject("b", {3, 0})->AddComponent<Recorder>(&log, "b");
    input->Down(1, {270, 480});
    input->Down(2, {420, 480});
    EXPECT_EQ(input->pressedCount(), 2);
    EXPECT_EQ(input->pressTarget(2)->name(), "b");
    // Pointer 1 is now dragging and pointer 2 merely pressed, so the cancel has to end both kinds:
    // "end" and "up" for the first, "up" alone for the second, and no clicks.
    input->Move(1, {300, 480});
    input->CancelAll();
    EXPECT_FALSE(input->AnyTouching());
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "a:begin", "a:drag", "a:end", "a:up", "b:up"}));
    input->Up(1, {300, 480});  // already released: ignored
    EXPECT_EQ(log.size(), 7u);
}

}  // namespace
