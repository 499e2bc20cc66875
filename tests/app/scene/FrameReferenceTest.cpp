// The renderer's shortcuts (whole pixels, copies made at the drawn size and tint, 9-slices
// drawn once, compositing with pixman) must leave the game's picture as SDL draws it call by
// call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/offscreen/OffscreenTarget.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Image.h"

namespace {

namespace fs = std::filesystem;

struct FrameCase {
    int width, height;
    bool window;  // a window with its sliced panel and tinted pieces open over the field
};

class FrameReference : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dir_ = fs::temp_directory_path() / ("catorium-frame-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(fs::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat", dir_ / "Data.dat");
        app::Options o;
        o.headless = true;
        o.dataDir = dir_.string();
        o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        o.seedGiven = true;
        o.seed = 5;
        o.width = GetParam().width;
        o.height = GetParam().height;
        game_ = std::make_unique<app::App>(o);
        ASSERT_EQ(game_->SetUp(), 0);
        for (int i = 0; i < 30; ++i) game_->Step();
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }

    std::vector<uint32_t> Draw(bool plain, const std::string& saveAs) {
        EXPECT_TRUE(game_->RenderOffscreen());  // makes the surface the first time
        auto* sdl = dynamic_cast<engine::SdlRenderer*>(game_->offscreenRenderer());
        EXPECT_NE(sdl, nullptr);
        if (!sdl) return {};
        sdl->setPlainDrawing(plain);
        EXPECT_TRUE(game_->RenderOffscreen());
        if (const char* out = std::getenv("CATORIUM_FRAME_SHOTS")) sdl->SavePng(std::string(out) + "/" + saveAs + ".png");
        std::vector<uint32_t> pixels;
        pixels.reserve(static_cast<size_t>(sdl->width()) * static_cast<size_t>(sdl->height()));
        for (int y = 0; y < sdl->height(); ++y)
            for (int x = 0; x < sdl->width(); ++x) pixels.push_back(sdl->ReadPixel(x, y));
        return pixels;
    }

    fs::path dir_;
    std::unique_ptr<app::App> game_;
};

// Each pixel is matched with the nearest colour within one pixel of it in the reference: SDL
// cuts float rectangles where the shortcuts round them, which moves edges by up to a pixel.
struct Difference {
    double meanChannel = 0;  // mean of the best match's worst channel difference, 0..255
    double farShare = 0;     // share of pixels with no match within 48
};

int WorstChannel(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& ref, int width, int height) {
    if (a.size() != ref.size() || a.size() != static_cast<size_t>(width) * static_cast<size_t>(height) || a.empty()) return {255, 1};
    double sum = 0;
    size_t far = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t p = a[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            int best = 255;
            for (int dy = -1; dy <= 1 && best > 0; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    best = std::min(best, WorstChannel(p, ref[static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx)]));
                }
            sum += best;
            if (best > 48) ++far;
        }
    double n = static_cast<double>(a.size());
    return {sum / n, static_cast<double>(far) / n};
}

TEST_P(FrameReference, ShortcutsKeepThePicture) {
    if (GetParam().window) game_->scene().root().Find("FullRoomWindow")->SetActive(true);
    // A constant tint, which the shortcuts bake into a copy.
    engine::Node* coin = game_->scene().root().Find("CoinIcon");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetComponent<engine::Image>(), nullptr);
    coin->GetComponent<engine::Image>()->color = {0.3f, 0.9f, 1.f, 1.f};
    std::string name = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + (GetParam().window ? "-window" : "");
    std::vector<uint32_t> reference = Draw(true, name + "-plain");
    // The first frame draws directly on whole pixels, the second makes the copies, the third
    // draws from them.
    for (int frame = 1; frame <= 3; ++frame) {
        Difference d = Compare(Draw(false, name + "-" + std::to_string(frame)), reference, GetParam().width, GetParam().height);
        // Pixman rounds its blends where SDL's blitter truncates, about a level on every
        // blended pixel: a dimmed window over the field moves the mean near 1.
        EXPECT_LT(d.meanChannel, 1.25) << "frame " << frame;
        // A missing icon would be about 2 % of a 540 x 960 frame.
        EXPECT_LT(d.farShare, 0.002) << "frame " << frame;
    }
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(game_->offscreenRenderer());
    ASSERT_NE(sdl, nullptr);
    EXPECT_GT(sdl->cachedCopies(), 0);
}

// Drawing only what changed leaves every frame as drawing it whole does, bit for bit: the
// field moving on (hops, squashes, pop-ups, boxes flying in) under the interface.
TEST_P(FrameReference, DrawingWhatChangedKeepsEveryFrame) {
    if (GetParam().window) game_->scene().root().Find("FullRoomWindow")->SetActive(true);
    ASSERT_TRUE(game_->RenderOffscreen());
    auto* damaged = dynamic_cast<engine::SdlRenderer*>(game_->offscreenRenderer());
    ASSERT_NE(damaged, nullptr);
    auto whole = engine::OffscreenTarget::Create(damaged->width(), damaged->height());
    ASSERT_TRUE(whole);
    whole->renderer().setDamageTracking(false);
    engine::SceneRenderer wholeScene;
    // The same history for both, so that their copies come on the same frames.
    wholeScene.Render(game_->scene(), whole->renderer(), game_->scene().services()->text);
    long long partial = 0;
    for (int frame = 0; frame < 240; ++frame) {
        game_->Step();
        ASSERT_TRUE(game_->RenderOffscreen());
        wholeScene.Render(game_->scene(), whole->renderer(), game_->scene().services()->text);
        if (damaged->damagedPixels() < static_cast<long long>(damaged->width()) * damaged->height()) ++partial;
        int differ = 0;
        for (int y = 0; y < damaged->height(); ++y)
            for (int x = 0; x < damaged->width(); ++x) differ += damaged->ReadPixel(x, y) != whole->renderer().ReadPixel(x, y);
        ASSERT_EQ(differ, 0) << "frame " << frame;
    }
    EXPECT_GT(partial, 100) << "most frames redraw only a part";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameReference,
                         ::testing::Values(FrameCase{540, 960, false}, FrameCase{540, 960, true}, FrameCase{720, 960, false},
                                           FrameCase{1080, 2400, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.window ? "Window" : "");
                         });

}  // namespace
