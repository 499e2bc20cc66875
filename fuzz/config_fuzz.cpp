// Any bytes as one of the configuration files, the others as shipped: reading it must end in
// its records or a ConfigError, never a crash, and a configuration that passes builds a game.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/ConfigError.h"
#include "game/data/ConfigLoader.h"
#include "game/models/GameModel.h"
#include "game/models/SaveCodec.h"

namespace {

// Moves one file's records out of the shipped configuration and back in: moving a list keeps
// its records in place, so the achievements' whatOpen links stay good.
struct Stash {
    game::GameData& data;
    size_t file;
    game::PlayerData player;
    std::vector<game::PlanetData> planets;
    std::vector<game::BoosterData> boosters;
    std::vector<game::ExchangeData> exchange;
    std::vector<game::MissionData> missions;
    std::vector<game::AchieveData> achievements;
    std::vector<game::PoolData> pool;

    Stash(game::GameData& d, size_t f) : data(d), file(f) { Swap(); }
    ~Stash() { Swap(); }
    void Swap() {
        switch (file) {
            case 0: std::swap(player, data.playerData); break;
            case 1: planets.swap(data.planetDatas); break;
            case 2: boosters.swap(data.boosterDatas); break;
            case 3: exchange.swap(data.exchangeDatas); break;
            case 4: missions.swap(data.missionDatas); break;
            case 5: achievements.swap(data.achiveDatas); break;
            case 6: pool.swap(data.poolDatas); break;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> files = game::ConfigLoader::FileNames();
    static std::unique_ptr<game::GameData> shipped = [] {
        engine::Log::SetEcho(false);
        // Stash::Swap knows the files by their place in this list.
        if (files != std::vector<std::string>{"player.json", "planets.json", "boosters.json", "exchange.json",
                                              "missions.json", "achievements.json", "pool.json"})
            __builtin_trap();
        return game::ConfigLoader::Load(CATORIUM_SOURCE_DIR "/assets/config");
    }();
    if (size == 0) return 0;
    // The first byte picks the file the rest replaces.
    const size_t file = data[0] % files.size();
    Stash stash(*shipped, file);
    try {
        game::ConfigLoader::ParseFile(*shipped, files[file], std::string(reinterpret_cast<const char*>(data + 1), size - 1), "fuzz");
    } catch (const game::ConfigError&) {
        // Refused with a message naming the file, the record and the rule.
        return 0;
    }
    game::GameModel model(*shipped);
    (void)game::SaveCodec::Encode(model);
    return 0;
}
