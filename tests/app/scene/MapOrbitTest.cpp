// The titans circling their planets on the map stay clear of every planet's name and price,
// and on screen, over whole orbits, on every screen shape, with the real font.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/controllers/SpaceController.h"
#include "game/models/GameModel.h"
#include "game/ui/space/PlanetUi.h"
#include "game/ui/space/SpaceUi.h"
#include "game/ui/space/TitanUI.h"
#include "support/DemoGame.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    int width, height;
    const char* lang;
};

class MapOrbit : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        dir_ = support::FreshDataDir("orbit");
        support::WriteDemoSave(dir_, GetParam().lang);
        app::Options o = support::HeadlessOn(dir_);
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.systemLang = GetParam().lang;
        game_ = std::make_unique<app::App>(o);
        ASSERT_EQ(game_->SetUp(), 0);
        game_->Step();
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::unique_ptr<app::App> game_;
};

// The parts of a label's box its text covers, one rectangle a line (centred, as the labels of
// the map are): a short second line leaves room beside it.
std::vector<engine::Rect> Ink(engine::Text& label, engine::TextRasterizer& raster) {
    engine::TextLayoutRequest all = label.BuildRequest(1);
    std::vector<engine::TextLayoutRequest> lines(1, all);
    lines[0].text.runs.clear();
    for (const engine::TextRun& run : all.text.runs) {
        size_t from = 0;
        for (size_t at = run.text.find('\n'); ; at = run.text.find('\n', from)) {
            engine::TextRun part = run;
            part.text = run.text.substr(from, at == std::string::npos ? std::string::npos : at - from);
            lines.back().text.runs.push_back(part);
            if (at == std::string::npos) break;
            lines.push_back(all);
            lines.back().text.runs.clear();
            from = at + 1;
        }
    }
    engine::Rect box = label.node()->CanvasRect();
    float top = box.center().y + raster.Measure(all).y / 2;
    std::vector<engine::Rect> ink;
    for (const auto& line : lines) {
        engine::Vec2 size = raster.Measure(line);
        top -= size.y;
        ink.push_back({box.center().x - size.x / 2, top, size.x, size.y});
    }
    return ink;
}

TEST_P(MapOrbit, TitansNeverCoverANameOrAPriceAndStayOnScreen) {
    engine::Scene& scene = game_->scene();
    game::GameManager* manager = scene.FindObjectOfType<game::GameManager>();
    // Every planet owns its titan but the last, which is still for sale, so a price shows too.
    game::GameModel& model = manager->gameModel();
    for (size_t p = 0; p < model.planetModels.size(); ++p) {
        const bool last = p + 1 == model.planetModels.size();
        model.planetModels[p].isOpen = !last;
        auto& titan = model.planetModels[p].roomModels[4].animalModels[0];
        titan.isOpen = !last;
        titan.count = last ? 0 : 1;
    }
    game::SpaceController* space = scene.FindObjectOfType<game::SpaceController>();
    ASSERT_NE(space, nullptr);
    space->Show();
    game_->Step();
    const auto& views = space->spaceUi->planetViews;
    engine::TextRasterizer* raster = scene.services() ? scene.services()->text : nullptr;
    ASSERT_NE(raster, nullptr);
    engine::Rect screen = scene.root().Find("SpaceUi")->CanvasRect();
    int orbiting = 0;
    // Two whole orbits, each frame.
    for (int frame = 0; frame < 60 * 21; ++frame) {
        game_->Step();
        for (game::PlanetUi* owner : views) {
            engine::Node* titan = owner->titanUi->node();
            if (!titan->activeInHierarchy()) continue;
            if (frame == 0) ++orbiting;
            engine::Rect t = titan->CanvasRect();
            ASSERT_TRUE(t.x >= screen.x && t.xMax() <= screen.xMax()) << titan->name() << " leaves the screen at frame " << frame;
            for (game::PlanetUi* other : views) {
                for (const engine::Rect& line : Ink(*other->nameLabel, *raster))
                    ASSERT_FALSE(t.Overlaps(line)) << titan->name() << " covers " << other->nameLabel->node()->name()
                                                   << " (\"" << other->nameLabel->text << "\") at frame " << frame << ": " << t.x << ", " << t.y << " "
                                                   << t.w << " x " << t.h << " against " << line.x << ", " << line.y << " "
                                                   << line.w << " x " << line.h;
                if (other->priceGo->activeInHierarchy()) {
                    ASSERT_FALSE(t.Overlaps(other->priceGo->CanvasRect()))
                        << titan->name() << " covers " << other->priceGo->name() << " at frame " << frame;
                }
            }
        }
    }
    EXPECT_EQ(orbiting, static_cast<int>(views.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, MapOrbit,
                         ::testing::Values(Shape{540, 960, "en"}, Shape{540, 960, "ru"}, Shape{540, 1170, "ru"},
                                           Shape{720, 960, "en"}, Shape{1080, 2400, "ru"}, Shape{1280, 800, "en"},
                                           Shape{1280, 800, "ru"}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
                                    info.param.lang;
                         });

}  // namespace
