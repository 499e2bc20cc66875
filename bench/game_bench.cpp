// The whole game as it runs: start-up to the first drawn frame, and the cost of a frame with a
// full field (four rooms of 16 cats, a titan, boxes flying in), logic alone and with drawing
// into the offscreen surface, next to the bare renderer drawing as many pictures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/offscreen/OffscreenTarget.h"
#include "game/art/ArtLibrary.h"

namespace {

namespace fs = std::filesystem;

std::string FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("catorium-bench-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

app::Options HeadlessIn(const std::string& dir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.assetsDir = CATORIUM_SOURCE_DIR "/assets";
    o.seedGiven = true;
    o.seed = 7;
    return o;
}

// A save of a finished tutorial with every ordinary room of planet 0 full and the titan made.
void WriteFullFieldSave(const std::string& dir) {
    nlohmann::json model;
    {
        app::App probe(HeadlessIn(dir));
        probe.SetUp();
        model = probe.Dump()["model"];
    }
    model["playerModel"]["_tutorialComplete"] = true;
    auto& rooms = model["planetModels"][0]["roomModels"];
    for (size_t r = 0; r < rooms.size(); ++r) {
        auto& kinds = rooms[r]["animalModels"];
        for (size_t k = 0; k < kinds.size(); ++k) {
            kinds[k]["isOpen"] = true;
            kinds[k]["count"] = r == 4 ? 1 : (k < 4 ? 3 : 2);  // 16 per ordinary room
        }
        if (r == 0 && !rooms[r]["boxModels"].empty()) rooms[r]["boxModels"][0]["count"] = 0;
    }
    fs::remove(fs::path(dir) / "Data.dat");
    std::ofstream(fs::path(dir) / "Data.dat") << model.dump();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::string dir = FreshDir("startup");
    WriteFullFieldSave(dir);
    for (auto _ : state) {
        app::App game(HeadlessIn(dir));
        game.SetUp();
        game.Step();
        game.RenderOffscreen();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

struct RunningGame {
    std::unique_ptr<app::App> game;
    explicit RunningGame(const std::string& name) {
        engine::Log::SetEcho(false);
        std::string dir = FreshDir(name);
        WriteFullFieldSave(dir);
        game = std::make_unique<app::App>(HeadlessIn(dir));
        game->SetUp();
        // Let the cats settle in and the boxes start arriving.
        for (int i = 0; i < 600; ++i) game->Step();
        game->RenderOffscreen();
    }
};

void BM_FullFieldLogic(benchmark::State& state) {
    RunningGame g("logic");
    for (auto _ : state) g.game->Step();
}
BENCHMARK(BM_FullFieldLogic)->Unit(benchmark::kMicrosecond);

void BM_FullFieldLogicAndRender(benchmark::State& state) {
    RunningGame g("render");
    for (auto _ : state) {
        g.game->Step();
        g.game->RenderOffscreen();
    }
    auto& r = g.game->sceneRenderer();
    state.counters["drawn"] = r.worldDrawn() + r.uiDrawn();
}
BENCHMARK(BM_FullFieldLogicAndRender)->Unit(benchmark::kMicrosecond);

// The same number of pictures of the same sizes, straight to the renderer.
void BM_BareRenderer(benchmark::State& state) {
    int count = 0;
    {
        RunningGame g("bare-count");
        auto& r = g.game->sceneRenderer();
        count = r.worldDrawn() + r.uiDrawn();
    }
    game::ArtLibrary art;
    auto background = art.Get("room_p0_r0");
    auto cat = art.Get("cat_p0_k3");
    auto target = engine::OffscreenTarget::Create(540, 960);
    auto& renderer = target->renderer();
    for (auto _ : state) {
        renderer.BeginFrame(engine::Color::Black());
        renderer.DrawPicture(*background, {0, 0, 540, 960}, engine::Color::White());
        for (int i = 1; i < count; ++i) {
            float x = static_cast<float>((i * 73) % 440), y = static_cast<float>((i * 131) % 820);
            renderer.DrawPicture(*cat, {x, y, 110, 110}, engine::Color::White());
        }
        renderer.EndFrame();
    }
    state.counters["drawn"] = count;
}
BENCHMARK(BM_BareRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
