// Going to another planet from the map the first time: the field is rebuilt for it and its
// pictures (cats, rooms, globe) are painted. The game paints them in slices over several
// frames before it switches; next to it, the same work done in one go, as a bare ArtLibrary
// warm-up plus the field build would do it. The figure that matters is the longest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/controllers/SpaceController.h"
#include "game/field/GameController.h"
#include "game/models/PlanetModel.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

app::Options HeadlessIn(const std::string& dir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.assetsDir = CATORIUM_SOURCE_DIR "/assets";
    o.seedGiven = true;
    o.seed = 11;
    return o;
}

// A finished tutorial with the second planet bought and its four rooms full.
std::string SecondPlanetSave() {
    fs::path dir = fs::temp_directory_path() / "catorium-bench-switch";
    fs::remove_all(dir);
    fs::create_directories(dir);
    nlohmann::json model;
    {
        app::App probe(HeadlessIn(dir.string()));
        probe.SetUp();
        model = probe.Dump()["model"];
    }
    model["playerModel"]["_tutorialComplete"] = true;
    auto& planet = model["planetModels"][1];
    planet["isOpen"] = true;
    for (size_t r = 0; r < 4; ++r) {
        planet["roomModels"][r]["isOpen"] = true;
        auto& kinds = planet["roomModels"][r]["animalModels"];
        for (size_t k = 0; k < kinds.size(); ++k) {
            kinds[k]["isOpen"] = true;
            kinds[k]["count"] = k < 4 ? 3 : 2;
        }
    }
    std::ofstream(dir / "Data.dat") << model.dump();
    return dir.string();
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Game {
    explicit Game(const std::string& dir) : app(HeadlessIn(dir)) {
        app.SetUp();
        for (int i = 0; i < 3; ++i) app.Step();
        gm = app.scene().FindObjectOfType<game::GameManager>();
        space = app.scene().FindObjectOfType<game::SpaceController>();
        assets = app.scene().FindObjectOfType<app::GameAssets>();
    }
    app::App app;
    game::GameManager* gm = nullptr;
    game::SpaceController* space = nullptr;
    app::GameAssets* assets = nullptr;
};

// Each iteration is a fresh game, so the planet's pictures are painted anew.
void BM_PlanetSwitchLongestFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::string dir = SecondPlanetSave();
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>(dir);
        game::PlanetModel* target = g->gm->GetPlanet(1);
        state.ResumeTiming();
        double longest = 0;
        int n = 0;
        auto t0 = Clock::now();
        g->space->GoToPlanet(*target);
        g->app.Step();
        longest = Ms(Clock::now() - t0);
        for (; g->space->Switching() && n < 1000; ++n) {
            auto t = Clock::now();
            g->app.Step();
            longest = std::max(longest, Ms(Clock::now() - t));
        }
        state.SetIterationTime(longest / 1000.0);
        frames += n + 1;
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlanetSwitchLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare work in one frame: every picture of the planet painted, then the field built.
void BM_PlanetSwitchInOneFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::string dir = SecondPlanetSave();
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>(dir);
        auto* controller = g->app.scene().FindObjectOfType<game::GameController>();
        state.ResumeTiming();
        auto t0 = Clock::now();
        g->assets->art.WarmPlanet(1);
        g->gm->SetPlanetIndex(1);
        controller->CreateView();
        g->app.Step();
        state.SetIterationTime(Ms(Clock::now() - t0) / 1000.0);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlanetSwitchInOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
