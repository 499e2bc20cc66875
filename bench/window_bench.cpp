// The game in a window under the accelerated renderer, beside a bare SDL2 window (no scene, no
// engine) drawing the same full-field picture: CPU time per frame and peak memory of each, as
// separate processes. Needs a display (an X server, Xvfb will do); skipped without one.
//
// CPU per frame is measured as the difference between a run of many frames and a run of one,
// so that start-up drops out. The bare window is this program started again with
// --bare-window FRAME_FILE FRAMES.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "BenchFrame.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/SceneRenderer.h"

namespace {

constexpr int kFrames = 240;

std::string Self() {
    std::error_code ec;
    return bench::fs::read_symlink("/proc/self/exe", ec).string();
}

struct Usage {
    double cpuMs = 0;
    double peakMb = 0;
    bool ok = false;
};

Usage Run(std::vector<std::string> args) {
    Usage u;
    if (pid_t pid = bench::SpawnQuiet(std::move(args))) {
        int status = 0;
        struct rusage r {};
        wait4(pid, &status, 0, &r);
        auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
        u.cpuMs = ms(r.ru_utime) + ms(r.ru_stime);
        u.peakMb = static_cast<double>(r.ru_maxrss) / 1024.0;
        u.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return u;
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// The bare program: a window, its accelerated renderer, the frame's textures, then only copies.
int BareWindow(const std::string& framePath, int frames) {
    bench::BareFrame frame = bench::BareFrame::Load(framePath);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame.width, frame.height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    {
        bench::BareDrawer drawer(renderer, frame);
        for (int i = 0; i < frames; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            drawer.Draw();
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

void BM_WindowedFullField(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    engine::Log::SetEcho(false);
    std::string dir = bench::FreshDir("window");
    std::string save = dir + "/save", data = dir + "/data", framePath = dir + "/frame.bin";
    bench::fs::create_directories(save);
    bench::WriteFullFieldSave(save);
    bench::SaveFullFieldFrame(save, framePath);
    std::string bin = bench::fs::path(Self()).parent_path() / "catorium";
    auto gameRun = [&](int frames) {
        bench::fs::create_directories(data);
        bench::fs::copy_file(save + "/Data.dat", data + "/Data.dat", bench::fs::copy_options::overwrite_existing);
        return Run({bin, "--data-dir", data, "--size", "540x960", "--seed", "7", "--frames", std::to_string(frames)});
    };
    auto bareRun = [&](int frames) { return Run({Self(), "--bare-window", framePath, std::to_string(frames)}); };
    std::vector<double> gameCpu, bareCpu, gamePeak, barePeak;
    for (auto _ : state) {
        Usage g1 = gameRun(1), gn = gameRun(kFrames + 1);
        Usage b1 = bareRun(1), bn = bareRun(kFrames + 1);
        if (!g1.ok || !gn.ok || !b1.ok || !bn.ok) {
            state.SkipWithError("a windowed run failed");
            break;
        }
        double g = (gn.cpuMs - g1.cpuMs) / kFrames, b = (bn.cpuMs - b1.cpuMs) / kFrames;
        state.SetIterationTime(g / 1000.0);
        gameCpu.push_back(g);
        bareCpu.push_back(b);
        gamePeak.push_back(gn.peakMb);
        barePeak.push_back(bn.peakMb);
    }
    double gc = bench::Median(gameCpu), bc = bench::Median(bareCpu), gp = bench::Median(gamePeak), bp = bench::Median(barePeak);
    state.counters["game_cpu_ms_per_frame"] = gc;
    state.counters["bare_cpu_ms_per_frame"] = bc;
    state.counters["cpu_ratio"] = bc > 0 ? gc / bc : 0;
    state.counters["game_peak_mb"] = gp;
    state.counters["bare_peak_mb"] = bp;
    state.counters["peak_ratio"] = bp > 0 ? gp / bp : 0;
    bench::fs::remove_all(dir);
}
BENCHMARK(BM_WindowedFullField)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
