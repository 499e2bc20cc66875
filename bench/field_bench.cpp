// Logic cost of one frame of a full field: four ordinary rooms of 16 hopping cats with their
// income pop-ups and squashes, a titan bobbing in the fifth, boxes flying in, every sprite
// layered by height. Rendering is not included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/GameManager.h"
#include "game/field/BoxView.h"
#include "game/field/FieldBuilder.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/ProgressManager.h"
#include "game/pool/Pool.h"
#include "game/services/Translation.h"
#include "game/field/GameView.h"
#include "game/field/RoomView.h"
#include "game/models/GameModel.h"
#include "game/pool/Pool.h"
#include "game/ui/effects/EffectPrefabs.h"

namespace {

struct FullField {
    std::string dir;
    engine::Services services;
    engine::Scene scene;
    game::GameManager* manager = nullptr;
    game::Field field;

    FullField() {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "catorium-fieldbench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        services.dataDir = dir;
        services.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
        services.headless = true;
        scene.setServices(&services);
        manager = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>();
        scene.root().AddChild("MainCamera")->AddComponent<engine::Camera>();
        scene.Provide<engine::PointerInput>();

        game::PlanetModel& planet = manager->GetCurrentPlanet();
        for (size_t r = 0; r < 4; ++r) {
            auto& kinds = planet.roomModels[r].animalModels;
            for (size_t k = 0; k < kinds.size(); ++k) {
                kinds[k].isOpen = true;
                kinds[k].count = k < 4 ? 3 : 2;  // 16 a room
            }
            planet.roomModels[r].boxModels[0].count = 2;
        }
        planet.roomModels[4].animalModels[0].isOpen = true;
        planet.roomModels[4].animalModels[0].count = 3;

        // The single instances the field reaches, unwired as the field alone needs them.
        scene.root().AddChild("Translation")->AddComponent<game::Translation>();
        scene.root().AddChild("AudioController")->AddComponent<game::AudioController>(*manager);
        scene.root().AddChild("AchievementController")->AddComponent<game::AchievementController>(*manager);
        scene.root().AddChild("ProgressManager")->AddComponent<game::ProgressManager>(*manager);
        // The game's own pooled income pop-ups.
        auto* pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();
        pool->objectForPool = manager->gameData().poolDatas;
        game::EffectPrefabs::RegisterAll(*pool, {});
        field = game::FieldBuilder::Build(scene, *manager);
        scene.Frame(1.f / 60);
    }
    ~FullField() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }

    // Sends every box up again, so some are always in flight.
    void RelaunchBoxes() {
        for (game::RoomView* room : field.rooms)
            for (game::BoxView* box : room->boxViews) box->SetPosition(box->tmp.xy());
    }
};

void BM_FullFieldFrame(benchmark::State& state) {
    FullField f;
    long long frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) f.RelaunchBoxes();
        f.scene.Frame(1.f / 60);
    }
    state.counters["cats"] = 16 * 4;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullFieldFrame)->Unit(benchmark::kMicrosecond);

// Rebuilding all five rooms, as a planet change does.
void BM_FieldRebuild(benchmark::State& state) {
    FullField f;
    for (auto _ : state) f.field.gameView->CreateView(f.manager->GetCurrentPlanet());
}
BENCHMARK(BM_FieldRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
