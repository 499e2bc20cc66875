// The whole game as it runs: start-up to the first drawn frame, and the cost of a frame with a
// full field (four rooms of 16 cats, a titan, boxes flying in), logic alone and with drawing
// into the offscreen surface, next to the bare renderer drawing as many pictures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/offscreen/OffscreenTarget.h"
#include "game/art/ArtLibrary.h"

namespace {

namespace fs = std::filesystem;

std::string FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("catorium-bench-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

app::Options HeadlessIn(const std::string& dir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.assetsDir = CATORIUM_SOURCE_DIR "/assets";
    o.seedGiven = true;
    o.seed = 7;
    return o;
}

// A save of a finished tutorial with every ordinary room of planet 0 full and the titan made.
void WriteFullFieldSave(const std::string& dir) {
    nlohmann::json model;
    {
        app::App probe(HeadlessIn(dir));
        probe.SetUp();
        model = probe.Dump()["model"];
    }
    model["playerModel"]["_tutorialComplete"] = true;
    auto& rooms = model["planetModels"][0]["roomModels"];
    for (size_t r = 0; r < rooms.size(); ++r) {
        auto& kinds = rooms[r]["animalModels"];
        for (size_t k = 0; k < kinds.size(); ++k) {
            kinds[k]["isOpen"] = true;
            kinds[k]["count"] = r == 4 ? 1 : (k < 4 ? 3 : 2);  // 16 per ordinary room
        }
        if (r == 0 && !rooms[r]["boxModels"].empty()) rooms[r]["boxModels"][0]["count"] = 0;
    }
    fs::remove(fs::path(dir) / "Data.dat");
    std::ofstream(fs::path(dir) / "Data.dat") << model.dump();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::string dir = FreshDir("startup");
    WriteFullFieldSave(dir);
    for (auto _ : state) {
        auto game = std::make_unique<app::App>(HeadlessIn(dir));
        game->SetUp();
        game->Step();
        game->RenderOffscreen();
        // Tearing down (which waits for the music still being made) is not start-up.
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

struct RunningGame {
    std::unique_ptr<app::App> game;
    explicit RunningGame(const std::string& name) {
        engine::Log::SetEcho(false);
        std::string dir = FreshDir(name);
        WriteFullFieldSave(dir);
        game = std::make_unique<app::App>(HeadlessIn(dir));
        game->SetUp();
        // Let the cats settle in and the boxes start arriving.
        for (int i = 0; i < 600; ++i) game->Step();
        game->RenderOffscreen();
    }
};

void BM_FullFieldLogic(benchmark::State& state) {
    RunningGame g("logic");
    for (auto _ : state) g.game->Step();
}
BENCHMARK(BM_FullFieldLogic)->Unit(benchmark::kMicrosecond);

void BM_FullFieldLogicAndRender(benchmark::State& state) {
    RunningGame g("render");
    for (auto _ : state) {
        g.game->Step();
        g.game->RenderOffscreen();
    }
    auto& r = g.game->sceneRenderer();
    state.counters["drawn"] = r.worldDrawn() + r.uiDrawn();
}
BENCHMARK(BM_FullFieldLogicAndRender)->Unit(benchmark::kMicrosecond);

// Records one frame's drawing calls so that they can be sent again straight to the renderer:
// the same pictures at the same places, without the scene behind them.
class RecordingRenderer : public engine::Renderer {
public:
    explicit RecordingRenderer(engine::Renderer& inner) : inner_(inner) {}
    struct Picture {
        const engine::Picture* picture;
        engine::Rect dst;
        engine::Color tint;
        float rotation;
        bool flipX, flipY;
        engine::Rect src;
    };
    struct Geometry {
        const engine::Picture* picture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    struct Fill {
        engine::Rect dst;
        engine::Color color;
    };
    struct Clip {
        bool push;
        engine::Rect rect;
    };
    using Call = std::variant<Picture, Geometry, Fill, Clip>;

    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    void BeginFrame(engine::Color clear) override {
        clear_ = clear;
        calls_.clear();
        inner_.BeginFrame(clear);
    }
    void DrawPicture(const engine::Picture& p, engine::Rect dst, engine::Color tint, float rot, bool fx, bool fy,
                     engine::Rect src) override {
        calls_.push_back(Picture{&p, dst, tint, rot, fx, fy, src});
        inner_.DrawPicture(p, dst, tint, rot, fx, fy, src);
    }
    void DrawGeometry(const engine::Picture* p, const std::vector<engine::Vertex>& v, const std::vector<int>& i) override {
        calls_.push_back(Geometry{p, v, i});
        inner_.DrawGeometry(p, v, i);
    }
    void FillRect(engine::Rect dst, engine::Color c) override {
        calls_.push_back(Fill{dst, c});
        inner_.FillRect(dst, c);
    }
    void PushClip(engine::Rect clip) override {
        calls_.push_back(Clip{true, clip});
        inner_.PushClip(clip);
    }
    void PopClip() override {
        calls_.push_back(Clip{false, {}});
        inner_.PopClip();
    }
    void EndFrame() override { inner_.EndFrame(); }
    bool SavePng(const std::string& path) override { return inner_.SavePng(path); }
    uint32_t ReadPixel(int x, int y) override { return inner_.ReadPixel(x, y); }
    int drawCalls() const override { return static_cast<int>(calls_.size()); }

    void Replay(engine::Renderer& to) const {
        to.BeginFrame(clear_);
        for (const Call& call : calls_) {
            if (auto* p = std::get_if<Picture>(&call))
                to.DrawPicture(*p->picture, p->dst, p->tint, p->rotation, p->flipX, p->flipY, p->src);
            else if (auto* g = std::get_if<Geometry>(&call))
                to.DrawGeometry(g->picture, g->vertices, g->indices);
            else if (auto* f = std::get_if<Fill>(&call))
                to.FillRect(f->dst, f->color);
            else if (auto* c = std::get_if<Clip>(&call))
                c->push ? to.PushClip(c->rect) : to.PopClip();
        }
        to.EndFrame();
    }

private:
    engine::Renderer& inner_;
    engine::Color clear_;
    std::vector<Call> calls_;
};

// The drawing calls of one full-field frame, sent straight to the same renderer.
void BM_BareRenderer(benchmark::State& state) {
    RunningGame g("bare");
    engine::Renderer& target = *g.game->offscreenRenderer();
    RecordingRenderer recorder(target);
    g.game->sceneRenderer().Render(g.game->scene(), recorder, g.game->scene().services()->text);
    for (auto _ : state) recorder.Replay(target);
    state.counters["calls"] = recorder.drawCalls();
}
BENCHMARK(BM_BareRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
