#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// A 300 x 400 list at the canvas origin holding rows of 100: ten rows scroll over 600 units.
class ScrollRectTest : public UiFixture {
protected:
    void Build(int rowCount) {
        Node* view = Panel(canvas, "list", {0, 0, 300, 400});
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        content = view->AddChild("content");
        content->editRect().anchorMin = {0, 1};
        content->editRect().anchorMax = {1, 1};
        content->editRect().pivot = {0.5f, 1};
        content->editRect().sizeDelta = {0, 0};
        content->AddComponent<VerticalLayoutGroup>()->childControlWidth = true;
        scroll->setContent(content);
        for (int i = 0; i < rowCount; ++i) {
            Node* row = Panel(content, "row", {0, 0, 300, 100});
            row->AddComponent<Image>();
            row->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
            rows.push_back(row);
        }
        scroll->setVerticalNormalizedPosition(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1 / 60.f);
    }
    // Drags from a canvas point by dy canvas units (up positive), one frame per step.
    void Drag(float cy, float dy, int steps, bool frames) {
        input->Down(0, Screen(150, cy));
        for (int i = 1; i <= steps; ++i) {
            input->Move(0, Screen(150, cy + dy * static_cast<float>(i) / static_cast<float>(steps)));
            if (frames) Frames(1);
        }
        input->Up(0, Screen(150, cy + dy));
    }
    ScrollRect* scroll = nullptr;
    Node* content = nullptr;
    std::vector<Node*> rows;
    int clicks = 0;
};

TEST_F(ScrollRectTest, NormalizedPositionReadsBackAndClamps) {
    Build(10);
    // No frame has run yet, so the height of 1000 also shows that Build leaves the content laid
    // out.
    EXPECT_FLOAT_EQ(content->CanvasRect().h, 1000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(content->CanvasRect().yMax(), 400) << "top of the content at the top of the view";
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->CanvasRect().y, 0);
    scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    scroll->setVerticalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // Ordinary range comparisons with NaN are false, so a plain clamp can let it through; the
    // position must stay at the 1 set just before.
    scroll->setVerticalNormalizedPosition(NAN);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, DragOnARowScrollsWithoutClicking) {
    Build(10);
    // Six moves of 50 end at 500, above the view's top edge at 400, yet the drag counts to its
    // end. The first 50 only begin it, leaving 300 - 50 = 250 units of the 600: 1 - 250 / 600 is
    // about 0.583.
    Drag(200, 300, 6, false);
    // The content follows the finger from where the drag began, 50 units in.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 250.f / 600);
    EXPECT_EQ(clicks, 0);
    Frames(30);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 250.f / 600) << "no glide without frames during the drag";
    // The tap lands 250 + 200 = 450 units down the content, on the fifth row, and now counts as a
    // click.
    Tap(Screen(150, 200));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, FlingGlidesOnThenStopsInsideTheContent) {
    Build(10);
    // Five moves of 40 units, one per frame of 1/60 s, give the content speed at release.
    Drag(100, 200, 5, true);
    float atRelease = scroll->verticalNormalizedPosition();
    Frames(5);
    float later = scroll->verticalNormalizedPosition();
    EXPECT_LT(later, atRelease) << "still moving towards the bottom";
    Frames(600);
    // After ten seconds the speed must be exactly zero, not merely tiny.
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_GE(scroll->verticalNormalizedPosition(), -1e-4f);
    EXPECT_LE(scroll->verticalNormalizedPosition(), later);
}

TEST_F(ScrollRectTest, OverscrollStretchesThenSpringsBack) {
    Build(10);
    Drag(300, -200, 4, false);  // pulling the top of the list down
    float pulled = 400 - content->CanvasRect().yMax();
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200) << "elastic edge gives less than the finger moved";
    Frames(120);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, WheelStepsAndStopsAtTheEnds) {
    Build(10);
    input->Wheel(-1, Screen(150, 200));  // towards the user: further down the list
    // One notch moves 40 units of the 600, so the position is about 0.933.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 40.f / 600, 1e-5f);
    // Five notches up ask for 200 units with only 40 left, and are cut off at the top.
    input->Wheel(5, Screen(150, 200));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    input->Wheel(-100, Screen(150, 200));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    input->Wheel(-1, Screen(400, 200));  // outside the list
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ScrollToPutsTheRowAtTheTopWithinBounds) {
    Build(10);
    // Row 5 starts 5 x 100 = 500 units down, within the range of 600, so it can reach the top; row
    // 9 starts at 900 and stops at the end of the range.
    scroll->ScrollTo(*rows[5]);
    EXPECT_FLOAT_EQ(rows[5]->CanvasRect().yMax(), 400);
    scroll->ScrollTo(*rows[9]);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0) << "the last row cannot reach the top";
    scroll->ScrollTo(*rows[0]);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    // A row added after the last layout is placed before scrolling to it.
    Node* late = Panel(content, "late", {0, 0, 300, 100});
    // The tail makes room below: the content is 1000 + 100 + 300 = 1400 tall with a range of 1000,
    // just enough to bring late, 1000 units down, to the top. Without the tail the range would end
    // at 700.
    Panel(content, "tail", {0, 0, 300, 300});
    scroll->ScrollTo(*late);
    EXPECT_FLOAT_EQ(late->CanvasRect().yMax(), 400);
}

TEST_F(ScrollRectTest, ShortContentStaysAtTheTop) {
    // Two rows are 200 tall in a view of 400, so there is no range to scroll: the position reads
    // 1, and asking for 0 moves nothing.
    Build(2);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    Drag(300, 150, 3, false);
    Frames(120);
    EXPECT_NEAR(content->CanvasRect().yMax(), 400, 1e-3f);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->CanvasRect().yMax(), 400);
}

}  // namespace
