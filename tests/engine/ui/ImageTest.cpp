/*
 * Draws an Image straight into a recording renderer, without running a frame, and checks the
 * recorded triangles or picture in output pixels. Canvas y points up and output y down, so canvas
 * y 200..300 becomes 660..760. Recordings pile up, so tests that draw repeatedly clear them before
 * each draw.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class ImageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The sides differ, 200 by 100, so a fill along the wrong axis gives a different
        // rectangle.
        image = Panel(canvas, "fill", {100, 200, 200, 100})->AddComponent<Image>();
        image->type = Image::Type::Filled;
    }
    DrawContext Context() { return DrawContext{renderer, nullptr, nullptr, 1, 960}; }
    // Area of the drawn triangles in output pixels.
    static float Area(const RecordingRenderer::Geometry& g) {
        // Each triangle adds half the absolute cross product of two edges, so winding doesn't
        // matter, but overlapping triangles count twice. Without indices the result is 0.
        float sum = 0;
        for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            Vec2 a = g.vertices[g.indices[i]].position, b = g.vertices[g.indices[i + 1]].position,
                 c = g.vertices[g.indices[i + 2]].position;
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return sum;
    }
    RecordingRenderer renderer;
    Image* image = nullptr;
};

TEST_F(ImageTest, RadialFillFromTheTopClockwise) {
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::Origin360Top;
    image->fillClockwise = true;
    // Output rectangle: x 100..300, y 660..760 (canvas y 200..300 flipped), centre (200, 710).
    struct Case {
        float amount;
        float area;
    };
    // The full area is 200 * 100 = 20000. An eighth must give 2500, half of the 100 by 50 quarter,
    // so the sweep reaches the corner there; a true 45 degree cut would give only 1250. Amounts
    // above 1 count as 1.
    for (Case c : {Case{0, 0}, Case{0.25f, 5000}, Case{0.125f, 2500}, Case{1, 20000}, Case{1.5f, 20000}}) {
        renderer.geometry.clear();
        image->fillAmount = c.amount;
        DrawContext ctx = Context();
        image->Draw(ctx);
        if (c.area == 0) {
            EXPECT_TRUE(renderer.geometry.empty()) << "nothing is drawn at 0";
            continue;
        }
        ASSERT_EQ(renderer.geometry.size(), 1u) << c.amount;
        const auto& g = renderer.geometry[0];
        EXPECT_NEAR(Area(g), c.area, 0.5f) << c.amount;
        if (c.amount == 0.25f) {
            // The top-right quarter: right of the centre and above it on screen.
            for (auto& v : g.vertices) {
                EXPECT_GE(v.position.x, 200 - 1e-3f);
                EXPECT_LE(v.position.y, 710 + 1e-3f);
            }
        }
    }
}

TEST_F(ImageTest, RadialFillCounterClockwiseTakesTheOtherQuarter) {
    image->fillOrigin = Image::Origin360Top;
    image->fillClockwise = false;
    image->fillAmount = 0.25f;
    DrawContext ctx = Context();
    image->Draw(ctx);
    ASSERT_EQ(renderer.geometry.size(), 1u);
    // The clockwise quarter lies at x >= 200, so the side alone tells the directions apart.
    for (auto& v : renderer.geometry[0].vertices) EXPECT_LE(v.position.x, 200 + 1e-3f);
}

TEST_F(ImageTest, LinearFillsCoverTheirFraction) {
    struct Case {
        Image::FillMethod method;
        int origin;
        Rect expected;  // output pixels
    };
    // A quarter is 50 pixels across or 25 down. Right starts at 300 - 50 = 250, and Bottom at 760
    // - 25 = 735, as output y grows downwards.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, {100, 660, 50, 100}},
        {Image::FillMethod::Horizontal, Image::Right, {250, 660, 50, 100}},
        {Image::FillMethod::Vertical, Image::Bottom, {100, 735, 200, 25}},
        {Image::FillMethod::Vertical, Image::Top, {100, 660, 200, 25}},
    };
    image->fillAmount = 0.25f;
    for (const Case& c : cases) {
        renderer.geometry.clear();
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        DrawContext ctx = Context();
        image->Draw(ctx);
        ASSERT_EQ(renderer.geometry.size(), 1u);
        // The extremes start inside out, so the first vertex replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& v : renderer.geometry[0].vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        EXPECT_EQ((Rect{x0, y0, x1 - x0, y1 - y0}), c.expected) << static_cast<int>(c.method) << "/" << c.origin;
    }
}

TEST_F(ImageTest, SimpleImageKeepsAspectAndFadesWithItsGroup) {
    image->type = Image::Type::Simple;
    // A square picture in a 200 by 100 rectangle is limited by the height, giving 100 by 100.
    image->sprite = Picture::Solid(10, 10, 0xFFFFFFFF);
    image->preserveAspect = true;
    image->color = Color(1, 0, 0, 0.5f);
    DrawContext ctx = Context();
    ctx.alpha = 0.5f;
    image->Draw(ctx);
    ASSERT_EQ(renderer.pictures.size(), 1u);
    EXPECT_EQ(renderer.pictures[0].dst, (Rect{100, 660, 100, 100})) << "fitted towards the pivot, bottom-left here";
    // The image's own alpha times the context's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(renderer.pictures[0].tint.a, 0.25f);
}

}  // namespace
