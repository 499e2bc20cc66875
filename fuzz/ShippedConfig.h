// The shipped configuration for the whole-game targets: read and checked once per process,
// copied for each game, since a game owns its configuration and keeps pointers into it.
#pragma once
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/ConfigLoader.h"
#include "game/data/GameData.h"

namespace fuzzing {

inline std::unique_ptr<game::GameData> ShippedConfig() {
    static const std::unique_ptr<game::GameData> shipped = game::ConfigLoader::Load(CATORIUM_SOURCE_DIR "/assets/config");
    auto copy = std::make_unique<game::GameData>();
    copy->name = shipped->name;
    copy->playerData = shipped->playerData;
    copy->planetDatas = shipped->planetDatas;
    copy->boosterDatas = shipped->boosterDatas;
    copy->exchangeDatas = shipped->exchangeDatas;
    copy->missionDatas = shipped->missionDatas;
    copy->achiveDatas = shipped->achiveDatas;
    copy->poolDatas = shipped->poolDatas;
    // The game finds the next achievement by its address, so the links point into the copy.
    for (auto& a : copy->achiveDatas)
        if (a.whatOpen) a.whatOpen = &copy->achiveDatas[static_cast<size_t>(a.whatOpen - shipped->achiveDatas.data())];
    // The pool makes a copy when it runs out, so one prepared copy of each kind still takes
    // the path from the prepared stock while the rest of the ~230 copies every game would
    // build up front, most never used, are made only when an input's game asks for them.
    for (auto& p : copy->poolDatas)
        if (p.count > 1) p.count = 1;
    return copy;
}

// A fresh directory for the games' files, in memory where the system has it: a damaged save
// is moved aside with a flush to disk, and most fuzzed saves are damaged.
inline std::filesystem::path MakeDataDir(const char* name) {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path(ec);
    std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) return pattern;
    return std::filesystem::temp_directory_path(ec) / name;
}

}  // namespace fuzzing
