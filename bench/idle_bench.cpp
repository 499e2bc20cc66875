// What the game costs while nobody plays: CPU time a second with the window focused,
// unfocused (nothing moving over it) and hidden, each beside a bare SDL window in the same
// state (drawing the same full-field picture 60 or 30 times a second, or waiting on its
// events). Needs a display (xvfb-run will do); skipped without one.
//
// Each state is a separate process of 10 s whose CPU time is read from /proc between its 4th
// and 9th second, so start-up stays out. The bare window is this program started again
// with --bare-idle MODE SECONDS FRAME_FILE.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "BenchFrame.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/SceneRenderer.h"

namespace {

// A state is sampled from its 4th to its 9th second, long after start-up has settled.
constexpr double kRunSeconds = 10, kFrom = 4, kTo = 9;

// CPU milliseconds of a running process so far (all its threads), from /proc; negative on failure.
double CpuMsNow(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// CPU milliseconds a second the child spends between kFrom and kTo seconds of its run;
// negative when it failed.
double CpuMsPerSecondOf(std::vector<std::string> args) {
    pid_t pid = bench::SpawnQuiet(std::move(args));
    if (!pid) return -1;
    using namespace std::chrono;
    auto begin = steady_clock::now();
    std::this_thread::sleep_until(begin + duration<double>(kFrom));
    double a = CpuMsNow(pid);
    std::this_thread::sleep_until(begin + duration<double>(kTo));
    double b = CpuMsNow(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || a < 0 || b < 0) return -1;
    return (b - a) / (kTo - kFrom);
}

std::string Self() {
    std::error_code ec;
    return bench::fs::read_symlink("/proc/self/exe", ec).string();
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The bare window: "draw60" and "draw30" present the frame at that rate, "wait" sleeps on
// its events as a hidden window would.
int BareIdle(const std::string& mode, double seconds, const std::string& framePath) {
    bench::BareFrame frame = bench::BareFrame::Load(framePath);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame.width, frame.height, 0);
    // The renderer the game's window asks for.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    {
        bench::BareDrawer drawer(renderer, frame);
        const int fps = mode == "draw30" ? 30 : 60;
        while (Clock::now() < end) {
            SDL_Event e;
            if (mode == "wait") {
                SDL_WaitEventTimeout(&e, 250);
                continue;
            }
            auto start = Clock::now();
            while (SDL_PollEvent(&e)) {
            }
            drawer.Draw();
            SDL_RenderPresent(renderer);
            auto budget = std::chrono::duration<double>(1.0 / fps);
            if (Clock::now() - start < budget) std::this_thread::sleep_for(budget - (Clock::now() - start));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

void BM_IdleCpuPerSecond(benchmark::State& state) {
    if (!HaveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    engine::Log::SetEcho(false);
    std::string dir = bench::FreshDir("idle");
    std::string save = dir + "/save", data = dir + "/data", framePath = dir + "/frame.bin";
    bench::fs::create_directories(save);
    bench::WriteFullFieldSave(save);
    bench::SaveFullFieldFrame(save, framePath);
    const std::string bin = bench::fs::path(Self()).parent_path() / "catorium";
    // The state's script line, then the time in it.
    auto gameRun = [&](const std::string& line) {
        const double seconds = kRunSeconds;
        bench::fs::remove_all(data);
        bench::fs::create_directories(data);
        bench::fs::copy_file(save + "/Data.dat", data + "/Data.dat");
        std::string script = data + "/idle.txt";
        std::ofstream(script) << "frames 30\n" << line << "\nwait " << seconds << "\nquit\n";
        return CpuMsPerSecondOf({bin, "--data-dir", data, "--size", "540x960", "--seed", "7", "--ads", "off", "--time-url",
                        "http://127.0.0.1:9/", "--notifications", "none", "--script", script});
    };
    auto bareRun = [&](const std::string& mode) {
        return CpuMsPerSecondOf({Self(), "--bare-idle", mode, std::to_string(kRunSeconds), framePath});
    };
    struct Row {
        const char* name;
        const char* line;
        const char* bare;
        std::vector<double> game, base;
    } rows[] = {{"focused", "# focused", "draw60", {}, {}},
                {"unfocused", "focus lost", "draw30", {}, {}},
                {"hidden", "hide", "wait", {}, {}}};
    for (auto _ : state) {
        double total = 0;
        for (Row& r : rows) {
            double g = gameRun(r.line), b = bareRun(r.bare);
            if (g < 0 || b < 0) {
                state.SkipWithError("a windowed run failed");
                return;
            }
            r.game.push_back(g);
            r.base.push_back(b);
            total += r.game.back();
        }
        state.SetIterationTime(total / 1000.0);
    }
    for (Row& r : rows) {
        double g = bench::Median(r.game), b = bench::Median(r.base);
        state.counters[std::string(r.name) + "_game_cpu_ms_per_s"] = g;
        state.counters[std::string(r.name) + "_bare_cpu_ms_per_s"] = b;
        state.counters[std::string(r.name) + "_ratio"] = b > 0 ? g / b : 0;
    }
    bench::fs::remove_all(dir);
}
BENCHMARK(BM_IdleCpuPerSecond)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--bare-idle") == 0) return BareIdle(argv[2], std::atof(argv[3]), argv[4]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
