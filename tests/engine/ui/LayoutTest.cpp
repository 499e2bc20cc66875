#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, VerticalStacksActiveChildrenAndSizesItsNode) {
    // Content hanging from the top of a 300-wide panel, as a list's content does.
    Node* panel = Panel(canvas, "panel", {0, 0, 300, 800});
    Node* content = panel->AddChild("content");
    content->editRect().anchorMin = {0, 1};
    content->editRect().anchorMax = {1, 1};
    content->editRect().pivot = {0.5f, 1};
    content->editRect().sizeDelta = {0, 0};
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {10, 20, 5, 15};
    layout->spacing = 4;
    layout->childAlignment = TextAnchor::UpperCenter;
    Node* a = Panel(content, "a", {0, 0, 100, 50});
    Node* hidden = Panel(content, "hidden", {0, 0, 100, 999});
    hidden->SetActive(false);
    Node* b = Panel(content, "b", {0, 0, 200, 30});
    b->editRect().pivot = {0, 0};  // any pivot
    LayoutGroup::ForceRebuild(*content);

    EXPECT_EQ(content->CanvasRect(), (Rect{0, 800 - 104, 300, 104}));  // 5 + 50 + 4 + 30 + 15
    // Inner width 270 from x 10: a (100) centred, b (200) centred.
    EXPECT_EQ(a->CanvasRect(), (Rect{95, 800 - 5 - 50, 100, 50}));
    EXPECT_EQ(b->CanvasRect(), (Rect{45, 800 - 59 - 30, 200, 30}));

    layout->childControlWidth = true;
    hidden->SetActive(true);
    LayoutGroup::ForceRebuild(*content);
    EXPECT_EQ(a->CanvasRect().w, 270);
    EXPECT_FLOAT_EQ(content->CanvasRect().h, 104 + 999 + 4);
}

TEST_F(LayoutTest, NestedLayoutsRunInnermostFirstEachFrame) {
    Node* outer = Panel(canvas, "outer", {0, 0, 200, 900});
    outer->AddComponent<VerticalLayoutGroup>()->fitContent = false;
    Node* row = Panel(outer, "row", {0, 0, 200, 10});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->fitContent = false;
    Node* inner = Panel(row, "inner", {0, 0, 50, 10});
    inner->AddComponent<VerticalLayoutGroup>();
    Panel(inner, "leaf", {0, 0, 50, 70});
    Node* after = Panel(outer, "after", {0, 0, 200, 10});
    // A single frame has to be enough: inner must grow to its leaf's 70 before row places it.
    // Nodes from Panel are held by their bottom-left corner, so growing afterwards from a bottom
    // at 890 would put the top at 960 instead of 900.
    scene.Frame(0.016f);
    EXPECT_EQ(inner->CanvasRect().h, 70);
    EXPECT_EQ(after->CanvasRect().yMax(), 900 - 10) << "the row keeps its own height";
    EXPECT_EQ(inner->CanvasRect().yMax(), 900);
}

TEST_F(LayoutTest, HorizontalLinesUpLeftToRight) {
    Node* bar = Panel(canvas, "bar", {0, 0, 500, 100});
    auto* h = bar->AddComponent<HorizontalLayoutGroup>();
    h->fitContent = false;
    h->spacing = 10;
    h->childAlignment = TextAnchor::MiddleRight;
    Node* a = Panel(bar, "a", {0, 0, 100, 40});
    Node* b = Panel(bar, "b", {0, 0, 50, 60});
    LayoutGroup::ForceRebuild(*bar);
    // The line is 100 + 10 + 50 = 160 wide, so right alignment starts it at 500 - 160 = 340 and
    // puts b at 340 + 100 + 10 = 450. Each child is centred in height by itself: (100 - 40) / 2 =
    // 30 and (100 - 60) / 2 = 20.
    EXPECT_EQ(a->CanvasRect(), (Rect{340, 30, 100, 40}));
    EXPECT_EQ(b->CanvasRect(), (Rect{450, 20, 50, 60}));
}

// A layout left alone while nothing it reads changes must still be where a full run puts it
// after any change: each step changes one thing, runs a frame, and compares every rectangle
// with a forced run.
TEST_F(LayoutTest, FramesFollowEveryChangeAFullRunWouldSee) {
    Node* panel = Panel(canvas, "panel", {0, 0, 300, 800});
    Node* list = Panel(panel, "list", {0, 0, 300, 10});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    Node* a = Panel(list, "a", {0, 0, 100, 50});
    Node* b = Panel(list, "b", {0, 0, 120, 30});
    b->SetActive(false);
    Node* row = Panel(list, "row", {0, 0, 300, 20});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->fitContent = true;
    Node* leaf = Panel(row, "leaf", {0, 0, 40, 20});
    Node* c = Panel(list, "c", {0, 0, 80, 25});

    std::vector<Node*> tracked{list, a, b, row, leaf, c};
    auto rects = [&] {
        std::vector<Rect> out;
        for (Node* n : tracked) out.push_back(n->CanvasRect());
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing", [] {}},
        {"child activated", [&] { b->SetActive(true); }},
        {"child resized", [&] { a->editRect().sizeDelta = {100, 90}; }},
        {"child moved from outside", [&] { c->editRect().anchoredPosition = {33, -7}; }},
        {"nested child resized", [&] { leaf->editRect().sizeDelta = {70, 45}; }},
        {"child added", [&] { Panel(row, "leaf2", {0, 0, 10, 60}); }},
        {"child reordered", [&] { c->SetAsFirstSibling(); }},
        {"child deactivated", [&] { a->SetActive(false); }},
        {"child removed",
         [&] {
             std::erase(tracked, b);
             b->Destroy();
         }},
        {"spacing", [&] { v->spacing = 12; }},
        {"alignment", [&] { v->childAlignment = TextAnchor::UpperRight; }},
        {"padding", [&] { h->padding.left = 9; }},
        {"switch", [&] { v->childControlWidth = true; }},
        {"parent resized", [&] { panel->editRect().sizeDelta = {250, 700}; }},
        {"own rectangle", [&] { list->editRect().anchoredPosition = {5, 0}; }},
        {"canvas resized", [&] { scene.setCanvasSize({scene.canvasSize().x + 60, scene.canvasSize().y - 90}); }},
        {"parent stretched to the canvas", [&] { panel->editRect() = RectTransform::Stretch(0, 0, 0, 0); }},
        {"canvas resized again", [&] { scene.setCanvasSize({scene.canvasSize().x - 100, scene.canvasSize().y + 40}); }},
        {"layout disabled", [&] { h->setEnabled(false); }},
        {"layout enabled", [&] { h->setEnabled(true); }},
    };
    scene.Frame(0.016f);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        scene.Frame(0.016f);
        auto seen = rects();
        LayoutGroup::ForceRebuild(*panel);
        EXPECT_EQ(seen, rects());
        scene.Frame(0.016f);
        EXPECT_EQ(seen, rects()) << "a quiet frame moves nothing";
    }
}

}  // namespace
