#pragma once
// What the scene tests of the whole game share: a data directory of their own holding the demo
// save, and the options of a headless game on it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "engine/core/Log.h"

namespace support {

// A new, empty directory for one test's game; the test removes it.
inline std::filesystem::path FreshDataDir(const std::string& name) {
    namespace fs = std::filesystem;
    engine::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("catorium-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The demo save in `dir`, its player's language set to `lang`.
inline void WriteDemoSave(const std::filesystem::path& dir, const std::string& lang = "en") {
    std::ifstream in(std::filesystem::path(CATORIUM_SOURCE_DIR) / "tests/fixtures/saves/demo/Data.dat");
    std::stringstream text;
    text << in.rdbuf();
    std::string save = text.str();
    const std::string en = "\"_lang\": \"en\"";
    if (auto at = save.find(en); at != std::string::npos) save.replace(at, en.size(), "\"_lang\": \"" + lang + "\"");
    std::ofstream(dir / "Data.dat") << save;
}

// A headless game on `dir` with the source tree's assets.
inline app::Options HeadlessOn(const std::filesystem::path& dir) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.assetsDir = std::string(CATORIUM_SOURCE_DIR) + "/assets";
    return o;
}

}  // namespace support
