// Save and load of a late-game model: every planet bought, every kind discovered, hundreds of
// cats and boxes on the fields, every achievement done.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/data/ConfigLoader.h"
#include "game/models/LoadSave.h"
#include "game/models/SaveCodec.h"

namespace {

struct LateGame {
    // Declared before the model built from it, so it is destroyed after it.
    std::unique_ptr<game::GameData> data;
    std::unique_ptr<game::GameModel> model;
    std::string dir;

    LateGame() {
        engine::Log::SetEcho(false);
        data = game::ConfigLoader::Load(std::string(CATORIUM_SOURCE_DIR) + "/assets/config");
        model = std::make_unique<game::GameModel>(*data);
        game::PlayerModel& player = model->playerModel;
        player.SubCoins(player.Coins());
        player.AddCoins(3.7e27);
        player.SubGems(player.Gems());
        player.AddGems(1234);
        player.SetTutorialComplete(true);
        int n = 0;
        for (game::PlanetModel& planet : model->planetModels) {
            planet.isOpen = true;
            planet.level = 25;
            planet.discoveredKinds = 51;
            for (game::RoomModel& room : planet.roomModels) {
                room.isOpen = true;
                for (game::AnimalModel& kind : room.animalModels) {
                    kind.isOpen = true;
                    kind.count = 2 + n++ % 3;
                    kind.purchaseCountCoins = n % 40;
                    kind.purchaseCountGems = n % 13;
                    kind.UpdateCoinsCurrencyObject();
                    kind.UpdateGemsCurrencyObject();
                }
                for (game::BoxModel& box : room.boxModels) {
                    box.count = 1 + n % 2;
                    box.missionCount = n % 2;
                }
            }
            for (game::UpgradeModel& u : planet.upgradeModels) {
                u.level = u.upgradeData->GetMaxLevel();
                u.UpdateCurrencyObject();
            }
        }
        for (game::AchieveModel& a : model->achiveModels) {
            a.value = a.achieveData->needValue;
            a.IsOpen = a.IsComplete = a.IsReceived = true;
        }
        for (game::BoosterModel& b : model->boosterModels) {
            b.inWork = true;
            b.beginTime = "Wed, 23 Dec 2026 05:00:00 GMT";
        }
        model->lastLoginTime = "Wed, 23 Dec 2026 05:00:00 GMT";

        std::string tmpl = (std::filesystem::temp_directory_path() / "catorium-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        game::LoadSave::Save(*model, dir, nullptr);
    }
    ~LateGame() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Built on the first call, which the benchmarks make before their timed loops, and kept until the
// program exits.
LateGame& Game() {
    static LateGame game;
    return game;
}

void BM_Encode(benchmark::State& state) {
    LateGame& g = Game();
    size_t bytes = 0;
    for (auto _ : state) {
        // A new string each pass, so its allocation and release are timed too.
        std::string out = game::SaveCodec::Encode(*g.model);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMicrosecond);

// Encode, keep the backup, write a temporary file, sync it and rename it over the save.
void BM_Save(benchmark::State& state) {
    LateGame& g = Game();
    bool ok = true;
    // One failed save leaves ok false for good; it is checked once, after the loop.
    for (auto _ : state) game::LoadSave::Save(*g.model, g.dir, [&](bool o, const std::string&) { ok = ok && o; });
    if (!ok) state.SkipWithError("save failed");
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// Read, decode and link to the configuration.
void BM_LoadAndLink(benchmark::State& state) {
    LateGame& g = Game();
    for (auto _ : state) {
        // The loaded result is destroyed within the pass, so its teardown is part of the time.
        auto loaded = game::LoadSave::Load(*g.data, g.dir);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadAndLink)->Unit(benchmark::kMicrosecond);

void BM_LoadConfig(benchmark::State& state) {
    for (auto _ : state) {
        auto data = game::ConfigLoader::Load(std::string(CATORIUM_SOURCE_DIR) + "/assets/config");
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_LoadConfig)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
