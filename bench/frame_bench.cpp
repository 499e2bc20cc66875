// A full-field frame drawn into the software surface by the game, beside minimal programs (no
// scene, no engine) drawing the very same picture: with SDL2 and with pixman, every picture
// already at its drawn size and tint, opaque ones unblended, whole-pixel places. They are timed
// in turn, many times, and the game is compared with the faster by medians.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BenchFrame.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

struct FullFieldGame {
    std::unique_ptr<app::App> game;
    engine::SdlRenderer* sdl = nullptr;
    explicit FullFieldGame(const std::string& name, int width = 540, int height = 960) {
        engine::Log::SetEcho(false);
        std::string dir = bench::FreshDir(name);
        bench::WriteFullFieldSave(dir);
        app::Options o = bench::HeadlessIn(dir);
        o.width = width;
        o.height = height;
        game = std::make_unique<app::App>(o);
        game->SetUp();
        for (int i = 0; i < 600; ++i) game->Step();
        for (int i = 0; i < 3; ++i) game->RenderOffscreen();  // textures and copies made
        sdl = dynamic_cast<engine::SdlRenderer*>(game->offscreenRenderer());
    }
    bench::BareFrame Take() {
        bench::FrameTaker taker(sdl->width(), sdl->height());
        game->sceneRenderer().Render(game->scene(), taker, game->scene().services()->text);
        return taker.frame;
    }
};

struct BareSoftware {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<bench::BareDrawer> drawer;
    std::unique_ptr<bench::BarePixmanDrawer> pixman;
    explicit BareSoftware(const bench::BareFrame& f) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<bench::BareDrawer>(renderer, f);
        pixman = std::make_unique<bench::BarePixmanDrawer>(surface, f);
    }
    ~BareSoftware() {
        drawer.reset();
        pixman.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The same frame each time (the scene does not move): the goal's figure.
void BM_FullFieldFrame(benchmark::State& state) {
    FullFieldGame g("frame", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::BareFrame frame = g.Take();
    BareSoftware bare(frame);
    std::vector<double> game, plain, baseline, pixman;
    for (auto _ : state) {
        auto t0 = Clock::now();
        g.game->RenderOffscreen();
        auto t1 = Clock::now();
        bare.drawer->Draw();
        auto t2 = Clock::now();
        g.sdl->setPlainDrawing(true);
        g.game->RenderOffscreen();
        auto t3 = Clock::now();
        g.sdl->setPlainDrawing(false);
        bare.pixman->Draw();
        auto t4 = Clock::now();
        state.SetIterationTime(Micros(t0, t1) / 1e6);
        game.push_back(Micros(t0, t1));
        baseline.push_back(Micros(t1, t2));
        plain.push_back(Micros(t2, t3));
        pixman.push_back(Micros(t3, t4));
    }
    double gm = bench::Median(game), bm = bench::Median(baseline), pm = bench::Median(plain), xm = bench::Median(pixman);
    // The fastest way to the same picture is the baseline.
    const double fastest = std::min(bm, xm);
    state.counters["game_us"] = gm;
    state.counters["bare_sdl_us"] = bm;
    state.counters["bare_pixman_us"] = xm;
    state.counters["plain_calls_us"] = pm;
    state.counters["ratio"] = fastest > 0 ? gm / fastest : 0;
    state.counters["plain_ratio"] = fastest > 0 ? pm / fastest : 0;
    state.counters["items"] = static_cast<double>(frame.items.size());
    state.counters["pixman_skipped"] = bare.pixman->skipped();
}
BENCHMARK(BM_FullFieldFrame)->Args({540, 960})->Args({1080, 2400})->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The game moving on between frames (cats squash and hop, boxes fly in), logic included.
void BM_FullFieldLiveFrame(benchmark::State& state) {
    FullFieldGame g("live");
    bench::BareFrame frame = g.Take();
    BareSoftware bare(frame);
    std::vector<double> game, baseline;
    for (auto _ : state) {
        auto t0 = Clock::now();
        g.game->Step();
        g.game->RenderOffscreen();
        auto t1 = Clock::now();
        bare.drawer->Draw();
        auto t2 = Clock::now();
        state.SetIterationTime(Micros(t0, t1) / 1e6);
        game.push_back(Micros(t0, t1));
        baseline.push_back(Micros(t1, t2));
    }
    double gm = bench::Median(game), bm = bench::Median(baseline);
    state.counters["game_us"] = gm;
    state.counters["bare_sdl_us"] = bm;
    state.counters["ratio"] = bm > 0 ? gm / bm : 0;
}
BENCHMARK(BM_FullFieldLiveFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
