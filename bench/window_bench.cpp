// The game in a window (the renderer it picks, and the accelerated one), beside bare SDL2
// windows (no scene, no engine) drawing the same full-field picture: one with the accelerated
// renderer, one compositing with pixman into the window's own surface, the faster being the
// baseline. CPU time per frame and peak memory of each, as separate processes. Needs a display
// (an X server, Xvfb will do); skipped without one.
//
// CPU per frame is measured as the difference between a run of many frames and a run of one,
// so that start-up drops out. The bare window is this program started again with
// --bare-window FRAME_FILE FRAMES.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "BenchFrame.h"
#include "ChildRuns.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/SceneRenderer.h"


namespace {

constexpr int kFrames = 240;

std::string Self() {
    std::error_code ec;
    return bench::fs::read_symlink("/proc/self/exe", ec).string();
}

using Usage = bench::ChildUsage;

Usage Run(const std::vector<std::string>& args) { return bench::ChildRuns::Run(args); }

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

// The bare program on its window's own surface: the frame's pictures composited with pixman,
// then the surface shown.
int BareSurfaceWindow(const bench::BareFrame& frame, int frames) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the X server's shared memory, not OpenGL
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame.width, frame.height, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888) return 1;
    {
        bench::BarePixmanDrawer drawer(surface, frame);
        for (int i = 0; i < frames; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            drawer.Draw();
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The bare program: a window, its accelerated renderer, the frame's textures, then only copies.
int BareWindow(const std::string& framePath, int frames, bool surface) {
    bench::BareFrame frame = bench::BareFrame::Load(framePath);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    if (surface) return BareSurfaceWindow(frame, frames);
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
    const std::string timeUrl = bench::LoopbackTimeUrl();
    auto gameRun = [&](int frames, const char* renderer) {
        bench::fs::create_directories(data);
        bench::fs::copy_file(save + "/Data.dat", data + "/Data.dat", bench::fs::copy_options::overwrite_existing);
        return Run({bin, "--data-dir", data, "--size", "540x960", "--seed", "7", "--frames", std::to_string(frames),
                    "--time-url", timeUrl, "--renderer", renderer});
    };
    auto bareRun = [&](int frames, bool surface) {
        return Run({Self(), "--bare-window", framePath, std::to_string(frames), surface ? "surface" : "accelerated"});
    };
    // Per frame: the difference between a long run and a one-frame run.
    struct Figures {
        std::vector<double> cpu, peak, launch;  // launch: wall time of a one-frame run
    };
    Figures game, accelerated, bareGl, bareSurface;
    auto measure = [&](Figures& f, auto run) {
        Usage one = run(1), many = run(kFrames + 1);
        if (!one.ok() || !many.ok()) return false;
        f.cpu.push_back((many.cpuMs - one.cpuMs) / kFrames);
        f.peak.push_back(many.peakMb);
        f.launch.push_back(one.wallMs);
        return true;
    };
    for (auto _ : state) {
        if (!measure(game, [&](int n) { return gameRun(n, "auto"); }) ||
            !measure(accelerated, [&](int n) { return gameRun(n, "accelerated"); }) ||
            !measure(bareGl, [&](int n) { return bareRun(n, false); }) || !measure(bareSurface, [&](int n) { return bareRun(n, true); })) {
            state.SkipWithError("a windowed run failed");
            break;
        }
        state.SetIterationTime(game.cpu.back() / 1000.0);
    }
    const double gc = bench::Median(game.cpu), ac = bench::Median(accelerated.cpu), glc = bench::Median(bareGl.cpu),
                 sc = bench::Median(bareSurface.cpu);
    const double fastest = std::min(glc, sc);
    state.counters["game_cpu_ms_per_frame"] = gc;
    state.counters["accelerated_cpu_ms_per_frame"] = ac;
    state.counters["bare_gl_cpu_ms_per_frame"] = glc;
    state.counters["bare_surface_cpu_ms_per_frame"] = sc;
    state.counters["cpu_ratio"] = fastest > 0 ? gc / fastest : 0;
    state.counters["game_peak_mb"] = bench::Median(game.peak);
    state.counters["accelerated_peak_mb"] = bench::Median(accelerated.peak);
    state.counters["bare_gl_peak_mb"] = bench::Median(bareGl.peak);
    state.counters["bare_surface_peak_mb"] = bench::Median(bareSurface.peak);
    const double bp = std::min(bench::Median(bareGl.peak), bench::Median(bareSurface.peak));
    state.counters["peak_ratio"] = bp > 0 ? bench::Median(game.peak) / bp : 0;
    // Launch to the first picture shown (and out again), beside the bare windows'.
    const double gl = bench::Median(game.launch), bl = std::min(bench::Median(bareGl.launch), bench::Median(bareSurface.launch));
    state.counters["game_launch_ms"] = gl;
    state.counters["accelerated_launch_ms"] = bench::Median(accelerated.launch);
    state.counters["bare_launch_ms"] = bl;
    state.counters["launch_ratio"] = bl > 0 ? gl / bl : 0;
    bench::fs::remove_all(dir);
}
BENCHMARK(BM_WindowedFullField)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--bare-window") == 0)
        return BareWindow(argv[2], std::atoi(argv[3]), std::strcmp(argv[4], "surface") == 0);
    bench::ChildRuns::StartEarly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
