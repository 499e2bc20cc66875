// The missions screen's costly part: one turn of the rolling planet, painted when the screen
// first shows a planet. Beside it, the same turns drawn with bare cairo into bare surfaces.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <numbers>

#include "engine/core/Log.h"
#include "game/art/ArtLibrary.h"
#include "game/art/MissionArt.h"
#include "game/ui/missions/CurrentMissionWindow.h"

namespace {

engine::PicturePtr Planet() {
    static engine::PicturePtr planet = [] {
        engine::Log::SetEcho(false);
        game::ArtLibrary art;
        return art.Get("planet_0");
    }();
    return planet;
}

void BM_RollingFrames(benchmark::State& state) {
    auto planet = Planet();
    for (auto _ : state)
        benchmark::DoNotOptimize(game::MissionArt::RollingFrames(planet, game::CurrentMissionWindow::ROLL_FRAMES));
}
BENCHMARK(BM_RollingFrames)->Unit(benchmark::kMillisecond);

// Bare cairo: the planet's pixels already in a surface, each frame a fresh surface, no copy out.
void BM_BareCairoTurns(benchmark::State& state) {
    auto planet = Planet();
    const int w = planet->width(), h = planet->height(), size = game::MissionArt::ROLL_SIZE;
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(planet->pixels().data())), CAIRO_FORMAT_ARGB32, w, h,
        w * 4);
    for (auto _ : state) {
        for (int i = 0; i < game::CurrentMissionWindow::ROLL_FRAMES; ++i) {
            cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
            cairo_t* cr = cairo_create(out);
            cairo_translate(cr, size / 2.0, size / 2.0);
            cairo_rotate(cr, 2 * std::numbers::pi * i / game::CurrentMissionWindow::ROLL_FRAMES);
            cairo_scale(cr, static_cast<double>(size) / w, static_cast<double>(size) / h);
            cairo_set_source_surface(cr, source, -w / 2.0, -h / 2.0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_flush(out);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(out));
            cairo_surface_destroy(out);
        }
    }
    cairo_surface_destroy(source);
}
BENCHMARK(BM_BareCairoTurns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
