// The first opening of the map on a full field, painted ahead as in a window: the longest
// frame (step and drawing into the software surface) of the opening and the second after it,
// beside the longest frame of a second opening, when everything it shows was drawn before.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchFrame.h"
#include "app/GameAssets.h"
#include "engine/core/Scene.h"
#include "game/controllers/SpaceController.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The longest of the frames from opening the map to a second later.
double LongestOpening(app::App& game, game::SpaceController& space) {
    double longest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const auto t0 = Clock::now();
        if (frame == 0) space.Show();
        game.Step();
        game.RenderOffscreen();
        longest = std::max(longest, Ms(Clock::now() - t0));
    }
    return longest;
}

void BM_FirstMapOpening(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::string dir = bench::FreshDir("map");
    bench::WriteFullFieldSave(dir);
    std::vector<double> first, second, painted;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<app::App>(bench::HeadlessIn(dir));
        game->SetUp();
        auto* assets = game->scene().FindObjectOfType<app::GameAssets>();
        auto* space = game->scene().FindObjectOfType<game::SpaceController>();
        if (!assets || !space) {
            state.SkipWithError("no map in the scene");
            break;
        }
        // As a window does (headless paints when drawn).
        assets->PaintAhead();
        // A few seconds of play, the painter done with what it was given.
        for (int i = 0; i < 180; ++i) {
            game->Step();
            game->RenderOffscreen();
        }
        assets->art.DrainPainting();
        const size_t before = assets->art.PaintedCount();
        state.ResumeTiming();
        first.push_back(LongestOpening(*game, *space));
        painted.push_back(static_cast<double>(assets->art.PaintedCount() - before));
        space->Hide();
        for (int i = 0; i < 30; ++i) {
            game->Step();
            game->RenderOffscreen();
        }
        second.push_back(LongestOpening(*game, *space));
    }
    state.counters["first_longest_ms"] = bench::Median(first);
    state.counters["second_longest_ms"] = bench::Median(second);
    state.counters["budget_ms"] = 1000.0 / 60;
    state.counters["pictures_painted_by_opening"] = bench::Median(painted);
    bench::fs::remove_all(dir);
}
BENCHMARK(BM_FirstMapOpening)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
