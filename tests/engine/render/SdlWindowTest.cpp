#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/sdl/SdlWindow.h"
#include "engine/render/RenderTestSupport.h"

using namespace engine;
using namespace rendertest;
using Type = WindowEvent::Type;

namespace {

// Runs under SDL_VIDEODRIVER=dummy: a real window object with a software renderer.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlWindow::Options options;
        options.fitToScreen = false;  // the dummy screen is smaller than the window
        window = SdlWindow::Create(options);
        // Skipping in SetUp also skips the test body, so a machine without a video driver does not
        // get as far as using the null window.
        if (!window) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    }
    std::vector<WindowEvent> Feed(const SDL_Event& e) {
        std::vector<WindowEvent> out;
        window->Translate(e, out);
        return out;
    }
    // SDL reports finger positions as fractions of the window from 0 to 1, so x and y are not
    // pixels here.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    std::unique_ptr<SdlWindow> window;
};

TEST(SoftwareRasterizer, IsKnownByItsRendererString) {
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "Software Rasterizer"})
        EXPECT_TRUE(SdlWindow::IsSoftwareRasterizer(name)) << name;
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2", "AMD Radeon RX 6600", ""})
        EXPECT_FALSE(SdlWindow::IsSoftwareRasterizer(name)) << name;
}

// Asked for, the software renderer composites straight into the window's own surface.
TEST(SdlWindowSoftware, CompositesIntoTheWindowSurface) {
    SdlWindow::Options options;
    options.fitToScreen = false;
    options.renderer = SdlWindow::RendererChoice::Software;
    auto window = SdlWindow::Create(options);
    if (!window) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SdlRenderer& r = window->renderer();
    auto picture = Picture::Solid(20, 20, kRed);
    r.CaptureNextFrame();
    r.BeginFrame(Color::Black());
    r.DrawPicture(*picture, {30, 40, 20, 20}, Color::White());
    r.EndFrame();
    EXPECT_TRUE(r.compositing());
    EXPECT_TRUE(Near(r.ReadPixel(35, 45), kRed)) << Hex(r.ReadPixel(35, 45));
    EXPECT_TRUE(Near(r.ReadPixel(25, 45), 0xFF000000)) << Hex(r.ReadPixel(25, 45));
}

TEST_F(SdlWindowTest, FramesAskedForAreReadBackAfterPresenting) {
    EXPECT_EQ(window->pixelWidth(), 540);
    EXPECT_EQ(window->pixelHeight(), 960);
    SdlRenderer& r = window->renderer();
    // Has to come before BeginFrame. The request holds for one frame, as the second frame below
    // shows by reading back as zero.
    r.CaptureNextFrame();
    r.BeginFrame(Color::Black());
    r.FillRect({100, 200, 10, 10}, Color(0, 0, 1));
    r.EndFrame();
    EXPECT_TRUE(Near(r.ReadPixel(105, 205), kBlue)) << Hex(r.ReadPixel(105, 205));
    EXPECT_TRUE(Near(r.ReadPixel(95, 205), 0xFF000000));

    // Only the frame asked for: a later one is gone once presented, and is not taken for the
    // earlier one.
    r.BeginFrame(Color::Black());
    r.EndFrame();
    EXPECT_EQ(r.ReadPixel(105, 205), 0u);
    EXPECT_FALSE(r.SavePng(::testing::TempDir() + "/catorium-window-unasked.png"));
}

// Stands apart from the fixture because it needs the default options, while the fixture turns
// fitting to the screen off.
TEST(SdlWindowFit, TallWindowsShrinkToTheScreenKeepingTheirShape) {
    auto window = SdlWindow::Create();
    if (!window) GTEST_SKIP() << "no video driver";
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    if (usable.h >= 960) GTEST_SKIP() << "the screen is tall enough";
    EXPECT_LT(window->pixelHeight(), usable.h);
    // The window's shape is 9 to 16, so the height is width * 16 / 9. One pixel of width makes
    // 1.78 of height, and the margin of 3 covers that rounding.
    EXPECT_NEAR(window->pixelWidth() * 16.0 / 9.0, window->pixelHeight(), 3);
}

TEST_F(SdlWindowTest, ResizingChangesTheOutputSize) {
    window->SetSize(300, 400);
    std::vector<WindowEvent> events;
    // What the poll returns is not checked; the sizes below are read once the window has had the
    // chance to handle the resize.
    window->PollEvents(events);
    EXPECT_EQ(window->pixelWidth(), 300);
    EXPECT_EQ(window->pixelHeight(), 400);
    SdlRenderer& r = window->renderer();
    r.CaptureNextFrame();
    r.BeginFrame(Color::Black());
    // Fills the last 10x10 corner of the 300x400 window. If the frame were still laid out for
    // 540x960 and squeezed to fit, this corner would land elsewhere.
    r.FillRect({290, 390, 10, 10}, Color(0, 1, 0));
    r.EndFrame();
    EXPECT_TRUE(Near(r.ReadPixel(295, 395), kGreen)) << "the frame covers the new size, unstretched";

    // The event's own size fields stay zero, so the 300 and 400 expected below must come from the
    // window itself.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    auto out = Feed(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::Resized);
    EXPECT_EQ(out[0].width, 300);
    EXPECT_EQ(out[0].height, 400);
}

TEST_F(SdlWindowTest, MouseAndFingersBecomePointers) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.which = 0;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    auto out = Feed(down);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(out[0].pointerId, WindowEvent::kMousePointer);
    EXPECT_EQ(out[0].position, Vec2(10, 20));

    SDL_Event synthetic = down;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Feed(synthetic).empty()) << "mouse events SDL makes from touches are dropped";

    // Fingers take the lowest free pointer id and keep it while down; positions are pixels.
    auto a = Feed(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.25f));
    auto b = Feed(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].pointerId, 1);
    EXPECT_EQ(b[0].pointerId, 2);
    // 0.5 * 540 = 270 and 0.25 * 960 = 240.
    EXPECT_EQ(a[0].position, Vec2(270, 240));
    auto move = Feed(Finger(SDL_FINGERMOTION, 77, 0.2f, 0.5f));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, Type::PointerMove);
    EXPECT_EQ(move[0].pointerId, 2);
    EXPECT_TRUE(move[0].pressed);
    // SDL's finger id 0 is an ordinary finger here, so it cannot stand for a free slot.
    auto up = Feed(Finger(SDL_FINGERUP, 0, 0.5f, 0.25f));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Type::PointerUp);
    EXPECT_EQ(up[0].pointerId, 1);
    // Finger 77 still holds id 2, so the new finger gets the freed 1 and not 3.
    EXPECT_EQ(Feed(Finger(SDL_FINGERDOWN, 5, 0, 0))[0].pointerId, 1) << "a freed id is reused";
    EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 999, 0, 0)).empty()) << "an unknown finger is ignored";
}

TEST_F(SdlWindowTest, WindowStateEvents) {
    auto windowEvent = [](Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    };
    struct Case {
        Uint8 event;
        std::vector<Type> expected;
    };
    // The cases run in this order on one window. Minimizing and hiding pause it once, and the
    // second restore finds it already running, so pauses and resumes stay paired.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {Type::FocusLost}},
        {SDL_WINDOWEVENT_MINIMIZED, {Type::Paused}},
        {SDL_WINDOWEVENT_HIDDEN, {}},  // already paused
        {SDL_WINDOWEVENT_RESTORED, {Type::Resumed}},
        {SDL_WINDOWEVENT_RESTORED, {}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {Type::FocusGained}},
    };
    for (const Case& c : cases) {
        std::vector<Type> got;
        for (auto& e : Feed(windowEvent(c.event))) got.push_back(e.type);
        EXPECT_EQ(got, c.expected) << "window event " << int(c.event);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = Feed(quit);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::Quit);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    // Flipped scrolling means that SDL's values have the opposite sign, so 2 has to arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    out = Feed(wheel);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].wheel, -2);
}

TEST_F(SdlWindowTest, EscapeAndBackAreBackAndF11IsFullScreenOncePerPress) {
    auto key = [](SDL_Scancode code, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    };
    using K = WindowEvent::Key;
    struct Case {
        SDL_Scancode code;
        Uint8 repeat;
        std::vector<K> expected;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0, {K::Back}},
        {SDL_SCANCODE_AC_BACK, 0, {K::Back}},
        {SDL_SCANCODE_F11, 0, {K::FullScreen}},
        {SDL_SCANCODE_F11, 1, {}},  // held down: the key repeats, the game acts once
        {SDL_SCANCODE_A, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<K> got;
        for (auto& e : Feed(key(c.code, c.repeat))) {
            EXPECT_EQ(e.type, Type::Key);
            got.push_back(e.key);
        }
        EXPECT_EQ(got, c.expected) << "scancode " << int(c.code);
    }
}

}  // namespace
