// Frame cost of the engine alone: a scene of sprites with tweens running, with and without
// drawing into an offscreen surface.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/offscreen/OffscreenTarget.h"
#include "engine/tween/Tweens.h"

namespace {

std::shared_ptr<engine::Picture> MakeSpritePicture() {
    // A round sprite with soft edges, 64x64.
    std::vector<uint32_t> px(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The centre of 64 pixels numbered 0 to 63 lies at 31.5, between two pixels.
            float dx = x - 31.5f, dy = y - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid up to 30, then a ramp two pixels wide: distance 31 gives alpha 127. The outer
            // test keeps a negative value from being turned into an unsigned one.
            uint32_t a = d < 30 ? 255 : (d < 32 ? static_cast<uint32_t>((32 - d) * 127) : 0);
            // Transparent pixels carry the colour too, so filtering at the rim does not mix in
            // black.
            px[y * 64 + x] = (a << 24) | 0xf0a050;
        }
    return std::make_shared<engine::Picture>(64, 64, std::move(px), "ball");
}

struct SpriteScene {
    engine::Scene scene;
    explicit SpriteScene(int count) {
        engine::Log::SetEcho(false);
        auto* cam = scene.root().AddChild("Camera")->AddComponent<engine::Camera>();
        cam->setViewport(540, 960);
        auto pic = MakeSpritePicture();
        for (int i = 0; i < count; ++i) {
            engine::Node* n = scene.root().AddChild("s" + std::to_string(i));
            // Rows of 20: sprite 45 is in column 5 of row 2, at x = -2.5 and y = -7.6.
            float x = -5 + static_cast<float>(i % 20) * 0.5f;
            float y = -9 + static_cast<float>(i / 20) * 0.7f;
            n->setLocalPosition({x, y, static_cast<float>(i % 7)});
            auto* sr = n->AddComponent<engine::SpriteRenderer>();
            sr->sprite = pic;
            sr->sortingOrder = i % 5;
            // Endless back-and-forth loops keep the load steady however long the run lasts.
            // Durations from 0.6 to 0.72 put the sprites out of step.
            engine::Tweens::MoveY(n, y + 0.4f, 0.6f + 0.01f * static_cast<float>(i % 13))
                .SetLoops(-1, engine::LoopType::Yoyo);
            engine::Tweens::Scale(n, 1.2f, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
        }
        // One frame runs here so that first-frame work stays out of the timing.
        scene.Frame(1 / 60.f);
    }
};

void BM_Logic500SpritesWithTweens(benchmark::State& state) {
    SpriteScene s(500);
    for (auto _ : state) s.scene.Frame(1 / 60.f);
}
BENCHMARK(BM_Logic500SpritesWithTweens)->Unit(benchmark::kMicrosecond);

void BM_LogicAndOffscreenRender500Sprites(benchmark::State& state) {
    SpriteScene s(500);
    // Target and renderer are made once, outside the timed loop.
    auto target = engine::OffscreenTarget::Create(540, 960);
    engine::SceneRenderer renderer;
    for (auto _ : state) {
        s.scene.Frame(1 / 60.f);
        renderer.Render(s.scene, target->renderer(), nullptr);
    }
}
BENCHMARK(BM_LogicAndOffscreenRender500Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
