// One game hour at 1/60 s steps, headless, as a script's `frames 216000` runs it: on the demo
// save and on a full field. Reported as game seconds per wall second (goal: 20,000 on the demo
// save, 10,000 on a full field).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchFrame.h"

namespace {

void GameHour(benchmark::State& state, bool fullField) {
    engine::Log::SetEcho(false);
    constexpr int kFrames = 60 * 60 * 60;
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = bench::FreshDir(fullField ? "hour-full" : "hour-demo");
        if (fullField)
            bench::WriteFullFieldSave(dir);
        else
            bench::CopyDemoSave(dir);
        auto game = std::make_unique<app::App>(bench::HeadlessIn(dir));
        game->SetUp();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) game->Step();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["game_s_per_wall_s"] = 3600.0 / wall;
        state.counters["us_per_frame"] = wall * 1e6 / kFrames;
        state.PauseTiming();
        game.reset();
        bench::fs::remove_all(dir);
        state.ResumeTiming();
    }
}

void BM_GameHourDemoSave(benchmark::State& state) { GameHour(state, false); }
void BM_GameHourFullField(benchmark::State& state) { GameHour(state, true); }
BENCHMARK(BM_GameHourDemoSave)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameHourFullField)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
