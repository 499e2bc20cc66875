// Launch to first frame and peak memory, headless: the game started as a process (as a player
// or a script starts it), beside the same binary asked only for its version (the cost of
// loading the program and its libraries, which no game code can lower). Goals: first frame
// under 60 ms, peak memory under 40 MB. Also start-up to the first drawn frame in process.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstring>

#include "BenchFrame.h"
#include "ChildRuns.h"
#include "engine/render/Renderer.h"


namespace {

std::string GameBinary() {
    std::error_code ec;
    auto exe = bench::fs::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / "catorium").string();
}

using RunResult = bench::ChildUsage;

RunResult Run(const std::vector<std::string>& args) { return bench::ChildRuns::Run(args); }

// Interleaved: the game's first frame, then the bare launch of the same binary.
void LaunchToFirstFrame(benchmark::State& state, bool fullField) {
    engine::Log::SetEcho(false);
    std::string dir = bench::FreshDir(fullField ? "launch-full" : "launch-demo");
    std::string save = dir + "/save";
    bench::fs::create_directories(save);
    if (fullField)
        bench::WriteFullFieldSave(save);
    else
        bench::CopyDemoSave(save);
    std::string bin = GameBinary();
    std::vector<double> game, bare, peak;
    for (auto _ : state) {
        // Each launch from the same save: the game writes it back when it leaves.
        bench::fs::copy_file(save + "/Data.dat", dir + "/Data.dat", bench::fs::copy_options::overwrite_existing);
        RunResult g = Run({bin, "--headless", "--data-dir", dir, "--frames", "1", "--time-url", bench::LoopbackTimeUrl()});
        RunResult b = Run({bin, "--version"});
        if (!g.ok()) state.SkipWithError("the game did not start");
        state.SetIterationTime(g.wallMs / 1000.0);
        game.push_back(g.wallMs);
        bare.push_back(b.wallMs);
        peak.push_back(g.peakMb);
    }
    state.counters["first_frame_ms"] = bench::Median(game);
    state.counters["bare_launch_ms"] = bench::Median(bare);
    state.counters["peak_mb"] = bench::Median(peak);
    bench::fs::remove_all(dir);
}
void BM_LaunchToFirstFrameDemo(benchmark::State& s) { LaunchToFirstFrame(s, false); }
void BM_LaunchToFirstFrameFullField(benchmark::State& s) { LaunchToFirstFrame(s, true); }
BENCHMARK(BM_LaunchToFirstFrameDemo)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToFirstFrameFullField)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// Peak memory of a whole headless game hour on the demo save.
void BM_HeadlessHourPeakMemory(benchmark::State& state) {
    std::string dir = bench::FreshDir("peak");
    std::string bin = GameBinary();
    std::vector<double> peak;
    for (auto _ : state) {
        bench::CopyDemoSave(dir);
        RunResult g = Run({bin, "--headless", "--data-dir", dir, "--frames", "216000", "--time-url", bench::LoopbackTimeUrl()});
        if (!g.ok()) state.SkipWithError("the game did not run");
        state.SetIterationTime(g.wallMs / 1000.0);
        peak.push_back(g.peakMb);
    }
    state.counters["peak_mb"] = bench::Median(peak);
    bench::fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessHourPeakMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// In process: set-up, one frame and drawing it into the offscreen surface.
void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::string dir = bench::FreshDir("drawn");
    bench::WriteFullFieldSave(dir);
    for (auto _ : state) {
        auto game = std::make_unique<app::App>(bench::HeadlessIn(dir));
        game->SetUp();
        game->Step();
        game->RenderOffscreen();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    bench::fs::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    bench::ChildRuns::StartEarly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
