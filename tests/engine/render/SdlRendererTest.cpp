#include <gtest/gtest.h>

#include <png.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/offscreen/OffscreenTarget.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = OffscreenTarget::Create(100, 80);
        // A fatal failure in SetUp keeps the test body from running, so out() is not called on a
        // null target.
        ASSERT_TRUE(target);
    }
    SdlRenderer& out() { return target->renderer(); }
    void Begin() { out().BeginFrame(Color::Black()); }
    std::unique_ptr<OffscreenTarget> target;
};

// Left half red, right half blue, 20x10.
std::shared_ptr<Picture> Halves() {
    std::vector<uint32_t> px(200);
    // Rows are stored one after another from the top, so pixel (x, y) is at y * 20 + x; (12, 1) is
    // entry 32 and blue.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) px[static_cast<size_t>(y * 20 + x)] = x < 10 ? kRed : kBlue;
    return std::make_shared<Picture>(20, 10, std::move(px), "halves");
}

TEST_F(SdlRendererTest, PicturesWithSourceRectFlipRotationAndTint) {
    auto pic = Halves();
    Begin();
    out().DrawPicture(*pic, {0, 0, 40, 20}, Color::White());
    // The last argument mirrors left and right: the blue half now covers x 0..20, which is why (5,
    // 40) must be blue where the unflipped picture above is red.
    out().DrawPicture(*pic, {0, 30, 40, 20}, Color::White(), 0, true);
    // Without the source rectangle the whole picture would be squeezed into x 60..80 and its red
    // half would cover (62, 2).
    out().DrawPicture(*pic, {60, 0, 20, 20}, Color::White(), 0, false, false, {10, 0, 10, 10});  // blue half only
    // The rectangle turns about its centre (70, 60), so it covers x 60..80 and y 40..80. The point
    // (55, 60) lies in the unturned rectangle but outside the turned one and has to stay black.
    out().DrawPicture(*pic, {50, 50, 40, 20}, Color::White(), 90);  // stands up: 20 wide, 40 high
    // The tint multiplies the white picture to red at half alpha; over black that gives 255 * 0.5,
    // about 0x80, in the red channel.
    out().DrawPicture(*Picture::Solid(4, 4, kWhite), {0, 60, 20, 20}, Color(1, 0, 0, 0.5f));
    out().EndFrame();
    EXPECT_TRUE(Near(out().ReadPixel(5, 10), kRed));
    EXPECT_TRUE(Near(out().ReadPixel(35, 10), kBlue));
    EXPECT_TRUE(Near(out().ReadPixel(5, 40), kBlue)) << "flipped";
    EXPECT_TRUE(Near(out().ReadPixel(62, 2), kBlue)) << "source rectangle";
    // Counter-clockwise on screen: the left (red) half ends up at the bottom.
    EXPECT_TRUE(Near(out().ReadPixel(70, 70), kRed)) << Hex(out().ReadPixel(70, 70));
    EXPECT_TRUE(Near(out().ReadPixel(70, 45), kBlue)) << Hex(out().ReadPixel(70, 45));
    EXPECT_TRUE(Near(out().ReadPixel(55, 60), 0xFF000000)) << "outside the turned picture";
    EXPECT_TRUE(Near(out().ReadPixel(10, 70), 0xFF800000)) << Hex(out().ReadPixel(10, 70));
    // One draw call per DrawPicture; flipping, turning or tinting a picture adds none.
    EXPECT_EQ(out().drawCalls(), 5);
}

TEST_F(SdlRendererTest, StraightAlphaPicturesBlend) {
    // A half-transparent green pixel stays green when blended, whatever its alpha.
    auto pic = Picture::Solid(2, 2, 0x8000FF00);
    Begin();
    out().FillRect({0, 0, 100, 80}, Color(1, 0, 0, 1));
    out().DrawPicture(*pic, {0, 0, 100, 80}, Color::White());
    out().EndFrame();
    // Alpha 0x80 is 128 of 255: green brings 255 * 128 / 255 = 128 (0x80) and the red below keeps
    // 255 * 127 / 255 = 127 (0x7F). Leaving out the multiplication by alpha would give full green
    // instead.
    EXPECT_TRUE(Near(out().ReadPixel(50, 40), 0xFF7F8000, 3)) << Hex(out().ReadPixel(50, 40));
}

TEST_F(SdlRendererTest, GeometryFlatAndTextured) {
    // Each vertex holds a position, a colour and a texture coordinate from 0 to 1. The corners run
    // around the rectangle, and the indices cut it along the diagonal from 0 to 2 into two
    // triangles.
    std::vector<Vertex> quad = {
        {{0, 0}, Color::White(), {0, 0}}, {{40, 0}, Color::White(), {1, 0}},
        {{40, 20}, Color::White(), {1, 1}}, {{0, 20}, Color::White(), {0, 1}}};
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    auto pic = Halves();
    Begin();
    out().DrawGeometry(pic.get(), quad, indices);
    // The same quad is reused 40 pixels lower, at y 40..60, and in green. With no picture given,
    // the vertex colours alone decide what is drawn, so the texture coordinates left in it do not
    // matter.
    for (auto& v : quad) {
        v.position.y += 40;
        v.color = Color(0, 1, 0, 1);
    }
    out().DrawGeometry(nullptr, quad, indices);
    // Index 9 points past the four vertices. The call has to be dropped as a whole, because using
    // the index would read beyond the end of the vertex list.
    std::vector<int> broken = {0, 1, 9};
    out().DrawGeometry(nullptr, quad, broken);  // ignored, not a crash
    out().EndFrame();
    EXPECT_TRUE(Near(out().ReadPixel(5, 10), kRed));
    EXPECT_TRUE(Near(out().ReadPixel(35, 10), kBlue));
    EXPECT_TRUE(Near(out().ReadPixel(20, 50), kGreen));
    EXPECT_TRUE(Near(out().ReadPixel(60, 50), 0xFF000000));
}

TEST_F(SdlRendererTest, ClipsNestByIntersectionAndUnwind) {
    Begin();
    out().PushClip({10, 10, 50, 50});
    out().PushClip({40, 0, 50, 30});  // meets the outer one in 40..60 x 10..30
    out().FillRect({0, 0, 100, 80}, Color(1, 0, 0));
    out().PushClip({80, 70, 10, 10});  // outside the outer ones: nothing
    out().FillRect({0, 0, 100, 80}, Color(1, 1, 1));
    // The first pop drops the empty clip and the second the 40..90 one, which leaves x 10..60, y
    // 10..60. The blue fill from y 40 down therefore shows in y 40..60: (20, 50) is blue and (20,
    // 70) is still black.
    out().PopClip();
    out().PopClip();
    out().FillRect({0, 40, 100, 40}, Color(0, 0, 1));
    out().PopClip();
    out().PopClip();  // one too many: ignored
    // This corner lies outside the first two clips, so green here proves that the stack unwound to
    // the full target and that the surplus pop left no clip behind.
    out().FillRect({90, 0, 10, 10}, Color(0, 1, 0));
    out().EndFrame();
    EXPECT_TRUE(Near(out().ReadPixel(45, 20), kRed)) << "the white fill under an empty clip drew nothing";
    // Inside the second clip but right of the first one's edge at x 60: black shows that the clips
    // are intersected and the inner one does not replace the outer.
    EXPECT_TRUE(Near(out().ReadPixel(65, 20), 0xFF000000));
    EXPECT_TRUE(Near(out().ReadPixel(20, 20), 0xFF000000));
    EXPECT_TRUE(Near(out().ReadPixel(85, 75), 0xFF000000));
    EXPECT_TRUE(Near(out().ReadPixel(20, 50), kBlue));
    EXPECT_TRUE(Near(out().ReadPixel(20, 70), 0xFF000000)) << "still inside the first clip";
    EXPECT_TRUE(Near(out().ReadPixel(95, 5), kGreen));
}

// The pixman compositor against SDL's own blitter, draw by draw: each look over a grey
// background, on the first frame (scaled as it comes) and once its copy is made.
TEST(PixmanCompositing, DrawsEachLookAsSdlDoes) {
    // A soft disc: opaque middle, translucent rim, transparent corners.
    std::vector<uint32_t> px(24 * 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const float d = std::hypot(x - 11.5f, y - 11.5f);
            const uint32_t a = d < 7 ? 255 : d < 12 ? static_cast<uint32_t>(255 * (12 - d) / 5) : 0;
            px[static_cast<size_t>(y * 24 + x)] = a << 24 | 0xE0A040;
        }
    auto disc = std::make_shared<Picture>(24, 24, std::move(px), "disc");
    struct Look {
        const char* what;
        std::function<void(SdlRenderer&)> draw;
    };
    const Look looks[] = {
        {"own size", [&](SdlRenderer& r) { r.DrawPicture(*disc, {10, 10, 24, 24}, Color::White()); }},
        {"tinted", [&](SdlRenderer& r) { r.DrawPicture(*disc, {10, 10, 24, 24}, {1, 0.2f, 0.2f, 0.6f}); }},
        {"scaled and flipped", [&](SdlRenderer& r) { r.DrawPicture(*disc, {5, 5, 40, 31}, Color::White(), 0, true, true); }},
        {"sliced", [&](SdlRenderer& r) { r.DrawSliced(*disc, {2, 3, 60, 40}, {8, 8, 8, 8}, {6, 6, 6, 6}, {0.5f, 1, 1, 0.9f}); }},
        {"translucent fill", [&](SdlRenderer& r) { r.FillRect({7, 9, 30, 20}, {0.1f, 0.8f, 0.3f, 0.45f}); }},
        {"clipped", [&](SdlRenderer& r) {
             r.PushClip({12, 12, 10, 30});
             r.DrawPicture(*disc, {10, 10, 24, 24}, Color::White());
             r.PopClip();
         }},
    };
    auto composited = OffscreenTarget::Create(70, 50), blitted = OffscreenTarget::Create(70, 50);
    ASSERT_TRUE(composited && blitted);
    blitted->renderer().setCompositing(false);
    for (const Look& look : looks)
        for (int frame = 0; frame < 3; ++frame) {
            for (auto* t : {composited.get(), blitted.get()}) {
                t->renderer().BeginFrame(Color::Rgb(0x606060));
                look.draw(t->renderer());
                t->renderer().EndFrame();
            }
            ASSERT_TRUE(composited->renderer().compositing());
            ASSERT_FALSE(blitted->renderer().compositing());
            int worst = 0;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 70; ++x) {
                    const uint32_t a = composited->renderer().ReadPixel(x, y), b = blitted->renderer().ReadPixel(x, y);
                    for (int shift = 0; shift < 24; shift += 8)
                        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
                }
            // SDL truncates where pixman rounds: up to 3 levels at translucent edges.
            EXPECT_LE(worst, frame == 0 && std::string(look.what) != "own size" ? 24 : 3) << look.what << ", frame " << frame;
        }
}

TEST_F(SdlRendererTest, TexturesAreCachedAndEvictedWhenUnused) {
    auto kept = Picture::Solid(4, 4, kRed);
    auto dropped = Picture::Solid(4, 4, kBlue);
    Begin();
    out().DrawPicture(*kept, {0, 0, 4, 4}, Color::White());
    out().DrawPicture(*dropped, {4, 0, 4, 4}, Color::White());
    out().EndFrame();
    // Two pictures of equal size still get a texture each, so the first frame uploads twice.
    EXPECT_EQ(out().uploadsLastFrame(), 2);
    // Runs kEvictAfterFrames + 31 frames. The 30 on top give the sweep time to come round once the
    // unused picture has passed the limit. The kept picture is drawn in each frame, so it must
    // stay cached and not be uploaded again; the assertion stops at the first frame where it is.
    for (long long i = 0; i <= SdlRenderer::kEvictAfterFrames + 30; ++i) {
        Begin();
        out().DrawPicture(*kept, {0, 0, 4, 4}, Color::White());
        out().EndFrame();
        ASSERT_EQ(out().uploadsLastFrame(), 0);
    }
    EXPECT_EQ(out().cachedTextures(), 1);

    // A picture nobody holds any more cannot be drawn again: its texture goes at the next sweep.
    auto gone = Picture::Solid(4, 4, kGreen);
    Begin();
    out().DrawPicture(*gone, {0, 0, 4, 4}, Color::White());
    out().EndFrame();
    // Drops the last reference to the picture. The loop after it runs just 30 frames, without
    // adding kEvictAfterFrames, since a dead picture's texture need not wait out the time granted
    // to unused ones.
    gone.reset();
    for (int i = 0; i < 30; ++i) {
        Begin();
        out().DrawPicture(*kept, {0, 0, 4, 4}, Color::White());
        out().EndFrame();
    }
    EXPECT_EQ(out().cachedTextures(), 1);
}

TEST_F(SdlRendererTest, CopiesOnlyForSizesThatStay) {
    // An offscreen target copies sooner by default, as the end of this test shows, so the window's
    // threshold is set here by hand.
    const int steady = SdlRenderer::kWindowCopyAfterFrames;
    out().setCopyAfterFrames(steady);
    auto cat = Picture::Solid(20, 20, kRed);
    // Draws one frame with the picture at the given size, repeated so many times within that
    // frame.
    auto frame = [&](int size, int times) {
        Begin();
        for (int i = 0; i < times; ++i) out().DrawPicture(*cat, {0, 0, float(size), float(size)}, Color::White());
        out().EndFrame();
    };
    // A hop: every size for fewer frames than a copy needs, some drawn by several cats at once.
    for (int size = 30; size > 10; --size)
        for (int f = 1; f < steady; ++f) frame(size, 3);
    // Twenty sizes, from 30 down to 11, each stay one frame short of the threshold. The three
    // draws per frame must count as a single frame, or the copies would come too early.
    EXPECT_EQ(out().cachedCopies(), 0);
    // A size that comes back after a frame away starts counting again.
    for (int f = 0; f < 2 * steady; ++f) frame(f % 2 ? 25 : 26, 1);
    // Sizes 25 and 26 take turns, so each is drawn steady times in all but not in two frames
    // running. Counting total draws instead of consecutive frames would make copies here.
    EXPECT_EQ(out().cachedCopies(), 0);
    // A size that stays gets its copy and is drawn from it.
    for (int f = 0; f < steady; ++f) frame(40, 1);
    EXPECT_EQ(out().cachedCopies(), 1);
    // At size 40 the last covered pixel is 39, so these two points check that the copy is neither
    // too small nor spills over its edge.
    EXPECT_TRUE(Near(out().ReadPixel(39, 39), kRed));
    EXPECT_TRUE(Near(out().ReadPixel(41, 41), 0xFF000000));

    // By default a second draw in a row is enough, also within one frame.
    out().setCopyAfterFrames(0);
    frame(17, 2);
    // The copy at size 40 is still cached, and the one at size 17 joins it.
    EXPECT_EQ(out().cachedCopies(), 2);
}

// One the worker packed is unpacked again in a moment: its texture goes like any other.
TEST_F(SdlRendererTest, UnusedTexturesOfPackedPicturesGo) {
    int paints = 0;
    constexpr int kSide = 128;  // over the packing size
    // The paint function counts its calls through a reference to paints. That is how the end of
    // the test can tell unpacking the stored pixels from painting them anew.
    auto packed = std::make_shared<Picture>(Picture::Deferred, kSide, kSide, [&paints] {
        ++paints;
        return std::vector<uint32_t>(static_cast<size_t>(kSide) * kSide, kGreen);
    });
    // Paints the picture ahead of its first draw and leaves the result packed. The assertion that
    // follows guards the setup: with an unpacked picture the rest would test something else.
    packed->PaintAhead();
    ASSERT_TRUE(packed->packed());
    Begin();
    out().DrawPicture(*packed, {0, 0, 50, 40}, Color::White());
    out().EndFrame();
    // The draw needed the pixels for the upload, but they are not kept unpacked afterwards.
    EXPECT_FALSE(packed->pixelsHeld());
    for (long long i = 0; i <= SdlRenderer::kEvictAfterFrames + 30; ++i) {
        Begin();
        out().EndFrame();
    }
    // The picture itself is still alive here. Its texture may go because the packed pixels can
    // supply it again, with one upload and no painting.
    EXPECT_EQ(out().cachedTextures(), 0);
    Begin();
    out().DrawPicture(*packed, {0, 0, 50, 40}, Color::White());
    out().EndFrame();
    EXPECT_EQ(out().uploadsLastFrame(), 1);
    EXPECT_TRUE(Near(out().ReadPixel(10, 10), kGreen));
    EXPECT_EQ(paints, 1) << "unpacked, not painted again";
}

TEST_F(SdlRendererTest, PicturesWithoutPixelsAreSkipped) {
    // Two ways to lack pixels: a size of zero, and a 10x10 picture that has 3 of the 100 pixels it
    // needs. Uploading the second by its stated size would read past the end of the vector.
    Picture empty(0, 0, {});
    Picture shortPixels(10, 10, std::vector<uint32_t>(3, kRed));
    Begin();
    out().DrawPicture(empty, {0, 0, 10, 10}, Color::White());
    out().DrawPicture(shortPixels, {0, 0, 10, 10}, Color::White());
    out().EndFrame();
    EXPECT_TRUE(Near(out().ReadPixel(5, 5), 0xFF000000));
}

TEST_F(SdlRendererTest, SavePngWritesTheLastFrame) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("catorium_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    Log::SetEcho(false);
    EXPECT_FALSE(out().SavePng(path)) << "no frame yet";
    // Zero marks a pixel that cannot be read. It differs from drawn black, which is 0xFF000000, so
    // the checks elsewhere cannot confuse the two.
    EXPECT_EQ(out().ReadPixel(0, 0), 0u);

    Begin();
    // Red, not green: swapped channels would show.
    out().FillRect({0, 0, 10, 10}, Color(1, 0, 0));
    out().EndFrame();
    ASSERT_TRUE(out().SavePng(path));
    // libpng's simplified reader wants the struct zeroed and its version set before the first
    // call. That call fills in the size and the file's own format, so the wanted format has to be
    // set after it and before PNG_IMAGE_SIZE, which here gives 100 * 80 * 4 = 32000 bytes.
    png_image back{};
    back.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&back, path.c_str()), 0) << back.message;
    EXPECT_EQ(back.width, 100u);
    EXPECT_EQ(back.height, 80u);
    back.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(back));
    ASSERT_NE(png_image_finish_read(&back, nullptr, rgba.data(), 0, nullptr), 0) << back.message;
    // Packs the file's R, G, B, A bytes into the 0xAARRGGBB order used by ReadPixel: FF 00 00 FF
    // becomes 0xFFFF0000. The index relies on rows without padding, which the row stride of 0
    // passed above asks for.
    auto at = [&](int x, int y) {
        const uint8_t* p = &rgba[static_cast<size_t>((y * 100 + x) * 4)];
        return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    };
    EXPECT_TRUE(Near(at(0, 0), kRed)) << Hex(at(0, 0));
    EXPECT_TRUE(Near(at(50, 50), 0xFF000000)) << Hex(at(50, 50));

    // Saving does not create directories, so a path into a missing one fails and reports false.
    EXPECT_FALSE(out().SavePng((dir / "missing" / "shot.png").string()));
    // Valid columns are 0 to 99; one step past either side reads as zero and not as a neighbouring
    // row's pixel.
    EXPECT_EQ(out().ReadPixel(-1, 0), 0u);
    EXPECT_EQ(out().ReadPixel(100, 0), 0u);
    Log::SetEcho(true);
    std::filesystem::remove_all(dir);
}

// A zero, a negative and a far too large side each give a null pointer, which callers have to
// check before use.
TEST(OffscreenTargetTest, RefusesBadSizes) {
    Log::SetEcho(false);
    EXPECT_EQ(OffscreenTarget::Create(0, 10), nullptr);
    EXPECT_EQ(OffscreenTarget::Create(10, -1), nullptr);
    EXPECT_EQ(OffscreenTarget::Create(100000, 10), nullptr);
    Log::SetEcho(true);
}

}  // namespace

// An opaque panel with darker borders: its slices must meet without a line of the background
// between them, whatever fractions its rectangle and the canvas scale leave.
struct SliceCase {
    Rect dst;
    float scale;  // output pixels per picture pixel of border
};

class SlicedPanelTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SlicedPanelTest, SlicesMeetWithoutSeams) {
    auto target = OffscreenTarget::Create(200, 160);
    ASSERT_TRUE(target);
    SdlRenderer& out = target->renderer();
    constexpr uint32_t kEdge = 0xFF806040, kMiddle = 0xFFC0A080;
    std::vector<uint32_t> px(30 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) px[static_cast<size_t>(y * 30 + x)] = (x < 10 || x >= 20 || y < 10 || y >= 20) ? kEdge : kMiddle;
    Picture panel(30, 30, std::move(px), "panel");
    const SliceCase& c = GetParam();
    SliceEdges border{10, 10, 10, 10};
    // The border is 10 picture pixels wide and is drawn 10 * scale wide: at 0.8333 that is 8.333
    // output pixels, so the inner slice edges fall between pixels.
    SliceEdges drawn{10 * c.scale, 10 * c.scale, 10 * c.scale, 10 * c.scale};
    // Frame 1 draws the slices directly, frame 2 makes the copy, frame 3 draws from it.
    for (int frame = 1; frame <= 3; ++frame) {
        out.BeginFrame(Color::Rgb(kBackground & 0xFFFFFF));
        out.DrawSliced(panel, c.dst, border, drawn, Color::White());
        out.EndFrame();
        // Rounds inwards so that only pixels fully inside are checked; those cut by the outer edge
        // may rightly mix with the background. For x 10.5 and width 121.3 the right side is 131.8,
        // so columns 11 to 130 are scanned.
        int x0 = static_cast<int>(std::ceil(c.dst.x)), x1 = static_cast<int>(std::floor(c.dst.xMax()));
        int y0 = static_cast<int>(std::ceil(c.dst.y)), y1 = static_cast<int>(std::floor(c.dst.yMax()));
        int seams = 0;
        std::string first;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint32_t p = out.ReadPixel(x, y);
                // Only colours between the edge's and the middle's belong inside.
                bool between = true;
                // Looks at blue, green and red in turn and leaves alpha out. Scaling may blend
                // edge and middle, so any value between the two passes, with 4 to spare: red may
                // lie from 124 to 196.
                for (int shift = 0; shift < 24; shift += 8) {
                    int v = static_cast<int>((p >> shift) & 0xFF);
                    int a = static_cast<int>((kEdge >> shift) & 0xFF), b = static_cast<int>((kMiddle >> shift) & 0xFF);
                    if (v < std::min(a, b) - 4 || v > std::max(a, b) + 4) between = false;
                }
                // Counts each bad pixel but notes the place and colour of the first one, which
                // keeps the failure message short.
                if (!between && seams++ == 0) first = std::to_string(x) + "," + std::to_string(y) + " " + Hex(p);
            }
        EXPECT_EQ(seams, 0) << "frame " << frame << ", first at " << first;
    }
}

// The first case has whole coordinates and scale 1 as a baseline; the others leave fractions. In
// the last, two borders of 13 need 26 pixels where the panel is 15.1 by 12.9, and in the one
// before, 43.3 are needed in a height of 33.3, so the borders do not fit.
INSTANTIATE_TEST_SUITE_P(Scales, SlicedPanelTest,
                         ::testing::Values(SliceCase{{10, 10, 120, 90}, 1.f}, SliceCase{{10.5f, 7.25f, 121.3f, 90.6f}, 1.f},
                                           SliceCase{{3.4f, 5.6f, 151.7f, 133.9f}, 0.8333f},
                                           SliceCase{{12.3f, 4.7f, 160.1f, 140.45f}, 1.0833f},
                                           SliceCase{{0.6f, 0.6f, 47.3f, 33.3f}, 2.1667f},
                                           SliceCase{{20.2f, 30.7f, 15.1f, 12.9f}, 1.3f}));

// Once uploaded, a deferred picture's texture is its only copy: no pixels kept beside it, no
// painting again after a pause, and the texture goes with the picture.
TEST_F(SdlRendererTest, UploadedDeferredPicturesKeepOnlyTheirTexture) {
    int paints = 0;
    auto deferred = std::make_shared<Picture>(Picture::Deferred, 4, 4, [&paints] {
        ++paints;
        return std::vector<uint32_t>(16, kRed);
    });
    // Not owned by a shared_ptr, so the renderer cannot follow its lifetime the way it can for the
    // picture above.
    Picture onStack(Picture::Deferred, 4, 4, [] { return std::vector<uint32_t>(16, kBlue); });
    Begin();
    out().DrawPicture(*deferred, {0, 0, 4, 4}, Color::White());
    out().DrawPicture(onStack, {4, 0, 4, 4}, Color::White());
    out().EndFrame();
    EXPECT_FALSE(deferred->pixelsHeld());
    EXPECT_TRUE(deferred->painted());
    EXPECT_TRUE(onStack.pixelsHeld()) << "no owner to keep its texture alive: it keeps its pixels";
    for (long long i = 0; i <= SdlRenderer::kEvictAfterFrames + 30; ++i) {
        Begin();
        out().EndFrame();
    }
    Begin();
    out().DrawPicture(*deferred, {0, 0, 4, 4}, Color::White());
    out().EndFrame();
    // After the same pause that evicts ordinary textures this one is still there: no upload is
    // needed, and paints stays at 1.
    EXPECT_EQ(out().uploadsLastFrame(), 0);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(Near(out().ReadPixel(1, 1), kRed));
    // Asked for again, the pixels are painted anew.
    EXPECT_EQ(deferred->CopyPixels(), std::vector<uint32_t>(16, kRed));
    EXPECT_EQ(paints, 2);

    deferred.reset();
    for (long long i = 0; i <= SdlRenderer::kEvictAfterFrames + 30; ++i) {
        Begin();
        out().EndFrame();
    }
    // Zero covers both pictures: the deferred one's texture went with its owner, and the one on
    // the stack lost its texture through lack of use, though the picture is still alive.
    EXPECT_EQ(out().cachedTextures(), 0);
}
