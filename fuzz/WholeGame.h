// What the whole-game targets (savefield, scriptgame, startup) share: the configuration and the
// directory for the games' files.
#pragma once
#include <signal.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/data/ConfigLoader.h"
#include "game/data/GameData.h"

namespace fuzzing {

// The shipped configuration, read and checked once per process and copied for each game: a
// game owns its configuration and keeps pointers into it.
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
    // The pool makes a copy when it runs out: one prepared copy of each kind keeps the path
    // through the prepared stock, and the rest of what a game would build up front (some 230
    // copies, most never used) is made only when an input's game asks for it.
    for (auto& p : copy->poolDatas)
        if (p.count > 1) p.count = 1;
    return copy;
}

// A fresh directory for the games' files, gone when the process ends; in memory where the
// system has it: a damaged save is moved aside with a flush to disk, and most fuzzed saves
// are damaged.
class DataDirectory {
public:
    explicit DataDirectory(const char* name) {
        std::error_code ec;
        for (const std::filesystem::path& base : {std::filesystem::path("/dev/shm"), std::filesystem::temp_directory_path(ec)}) {
            std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
            if (!base.empty() && mkdtemp(pattern.data())) {
                path_ = pattern;
                return;
            }
        }
        std::fprintf(stderr, "%s: cannot make a directory for the game's files\n", name);
        std::exit(1);
    }
    ~DataDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The process's one directory for the games' files, made on first use, with the game's log
// kept off the terminal (a finding prints what matters).
inline const std::filesystem::path& QuietDirectory(const char* name) {
    static const DataDirectory made(name);
    static const std::filesystem::path dir = [] {
        engine::Log::SetEcho(false);
        return std::filesystem::path(made.path());
    }();
    return dir;
}

// The game's crash reporter takes the fatal signals while it runs and gives them back to the
// default action when it goes; the sanitizers' handlers must stay, or a crash would end the
// fuzzer without its report.
class KeepSignalHandlers {
public:
    KeepSignalHandlers() {
        for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
    }
    void Restore() const {
        for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    }

private:
    static constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
    static constexpr size_t kCount = sizeof kSignals / sizeof kSignals[0];
    struct sigaction saved_[kCount] {};
};

}  // namespace fuzzing
