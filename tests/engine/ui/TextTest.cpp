/*
 * Tests what a Text component asks of the rasterizer, where it draws the returned picture, and how
 * changes of its text wake waiting components. Drawing goes from the label through a
 * TextLayoutRequest to FakeRasterizer, whose picture then reaches RecordingRenderer. The waking
 * test needs no drawing and acts on the text field alone.
 */
#include "UiFixture.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct FakeRasterizer : TextRasterizer {
    TextLayoutRequest last;
    int calls = 0;
    PicturePtr Render(const TextLayoutRequest& r) override {
        last = r;
        ++calls;
        // The size is the same whatever the text, so the expected rectangles depend only on the
        // label's own placement.
        return Picture::Solid(40, 20, 0xFFFFFFFF);
    }
    Vec2 Measure(const TextLayoutRequest&) override { return {40, 20}; }
};

class TextTest : public UiFixture {};

TEST_F(TextTest, RequestIsInOutputPixelsAndPlacedByAlignment) {
    Text* label = Panel(canvas, "label", {100, 100, 200, 100})->AddComponent<Text>();
    label->text = "1.5K<size=20> c/sec</size>";
    label->fontSize = 30;
    label->alignment = TextAlign::Right;
    label->verticalAlignment = TextVAlign::Bottom;
    RecordingRenderer renderer;
    FakeRasterizer raster;
    DrawContext ctx{renderer, &raster, nullptr, 2, 1920};  // a 1080 x 1920 window
    label->Draw(ctx);
    ASSERT_EQ(raster.calls, 1);
    // The context's scale of 2 applies to the label's font size, the run's size and the width
    // limit: 30 to 60, 20 to 40, 200 to 400.
    EXPECT_FLOAT_EQ(raster.last.fontSize, 60);
    ASSERT_EQ(raster.last.text.runs.size(), 2u);
    EXPECT_FLOAT_EQ(raster.last.text.runs[1].size, 40);
    EXPECT_EQ(raster.last.maxWidth, 400);
    ASSERT_EQ(renderer.pictures.size(), 1u);
    // Output rectangle x 200..600, y 1520..1720: the 40 x 20 picture sits bottom right.
    EXPECT_EQ(renderer.pictures[0].dst, (Rect{560, 1700, 40, 20}));

    // The align tag in the text wins over the label's own Right alignment.
    label->text = "<align=\"left\">x</align>";
    label->verticalAlignment = TextVAlign::Top;
    label->Draw(ctx);
    EXPECT_EQ(renderer.pictures[1].dst, (Rect{200, 1520, 40, 20}));
}

TEST_F(TextTest, NothingIsDrawnWithoutARasterizerOrText) {
    Text* label = Panel(canvas, "label", {0, 0, 100, 100})->AddComponent<Text>();
    RecordingRenderer renderer;
    DrawContext ctx{renderer, nullptr, nullptr, 1, 960};
    label->text = "hello";
    // With a null rasterizer, Draw must return without using it.
    label->Draw(ctx);
    FakeRasterizer raster;
    ctx.text = &raster;
    label->text.clear();
    label->Draw(ctx);
    EXPECT_EQ(raster.calls, 0);
    EXPECT_TRUE(renderer.pictures.empty());
}

// One waiting on a label is woken by the first write that changes the text, once; a write of
// the same text wakes nobody, and one destroyed while waiting is left alone.
TEST_F(TextTest, AChangeOfTheTextWakesWhoeverWaitsOnce) {
    // Has no behaviour of its own, so a change of its sleep state comes from the test or the text.
    struct Sleeper : Component {
        void Update(float) override {}
    };
    Text* label = Panel(canvas, "label", {0, 0, 100, 100})->AddComponent<Text>();
    label->text = "12";
    auto* waiting = scene.root().AddChild("Waiting")->AddComponent<Sleeper>();
    Node* goneNode = scene.root().AddChild("Gone");
    auto* gone = goneNode->AddComponent<Sleeper>();
    scene.Frame(1.f / 60);
    for (Sleeper* s : {waiting, gone}) {
        label->text.WakeOnChange(s);
        s->Sleep();
    }
    label->text.WakeOnChange(waiting);  // asked twice, woken once
    // From here on gone points to a destroyed component and must not be read. The write of 13
    // below is the one that has to pass it over.
    goneNode->Destroy();
    scene.Frame(1.f / 60);
    label->text = std::string("12");
    EXPECT_TRUE(waiting->asleep()) << "the same text";
    label->text = "13";
    EXPECT_FALSE(waiting->asleep());
    waiting->Sleep();
    label->text = "14";
    EXPECT_TRUE(waiting->asleep()) << "woken once per asking";
    label->text.WakeOnChange(waiting);
    // Clearing counts as a change too, since the text was 14.
    label->text.clear();
    EXPECT_FALSE(waiting->asleep());
    EXPECT_EQ(label->text, "");
}

}  // namespace
