#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/art/ArtLibrary.h"
#include "game/art/SoundSynth.h"

namespace {

// What the first screen needs: room backgrounds and the first room's cats of planet 0, the
// boxes and the interface pieces.
void BM_FirstScreen(benchmark::State& state) {
    for (auto _ : state) {
        game::ArtLibrary art;
        for (int r = 0; r < 5; ++r) benchmark::DoNotOptimize(art.Get("room_p0_r" + std::to_string(r)));
        for (int k = 0; k < 6; ++k) benchmark::DoNotOptimize(art.Get("cat_p0_k" + std::to_string(k)));
        benchmark::DoNotOptimize(art.Get("box"));
        benchmark::DoNotOptimize(art.Get("box_mission"));
        for (const char* n : {"button_green", "button_round_blue", "panel", "badge", "bar_frame", "bar_fill", "bubble",
                              "room_button", "room_button_selected", "icon_coins", "icon_gems"})
            benchmark::DoNotOptimize(art.Get(n));
    }
}
BENCHMARK(BM_FirstScreen)->Unit(benchmark::kMillisecond);

void BM_WholePlanet(benchmark::State& state) {
    for (auto _ : state) {
        game::ArtLibrary art;
        art.WarmPlanet(static_cast<int>(state.range(0)));
    }
}
// Both ends are included: planets 0, 1, 2 and 3, each reported separately.
BENCHMARK(BM_WholePlanet)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_AllUi(benchmark::State& state) {
    for (auto _ : state) {
        game::ArtLibrary art;
        art.WarmUi();
    }
}
BENCHMARK(BM_AllUi)->Unit(benchmark::kMillisecond);

// Painted, not only handed out: a picture's pixels are painted when first read.
void BM_OneCat(benchmark::State& state) {
    const std::string name = "cat_p" + std::to_string(state.range(0)) + "_k" + std::to_string(state.range(1));
    for (auto _ : state) {
        game::ArtLibrary art;
        benchmark::DoNotOptimize(art.Get(name)->pixels().data());
    }
}
BENCHMARK(BM_OneCat)->Args({0, 0})->Args({0, 23})->Args({1, 7})->Args({2, 4})->Args({3, 14})->Unit(benchmark::kMillisecond);

void BM_SoundEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundSynth::Sounds());
}
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond);

void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundSynth::Music());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of the library's ready-made main so that log echo is off before any
// benchmark runs.
int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
