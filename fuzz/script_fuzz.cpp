// Any text as an automation script: every line is split into words and checked against the
// game's own command table, which refuses it with a message naming the line or accepts it
// with every argument read. (scriptgame_fuzz runs the accepted lines in a game.)
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/ScriptCommands.h"
#include "engine/core/Log.h"

namespace {

// The table is filled while the game is built; the checks never touch the game itself.
const app::ScriptCommands& Commands() {
    static std::unique_ptr<app::App> game = [] {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "catorium-script-fuzz-XXXXXX").string();
        app::Options o;
        o.headless = true;
        o.dataDir = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        o.assetsDir = CATORIUM_SOURCE_DIR "/assets";
        o.timeUrl = "http://127.0.0.1:9/";
        auto g = std::make_unique<app::App>(o);
        if (g->SetUp() != 0) abort();
        return g;
    }();
    return game->commands();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const app::ScriptCommands& commands = Commands();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        auto line = app::ScriptCommands::Tokenize(text, ++number);
        if (!line) continue;
        if (auto error = commands.Parse(*line)) {
            if (error->rfind("line " + std::to_string(number) + ": ", 0) != 0) __builtin_trap();
            continue;
        }
        // Handlers read every argument from the values without checking again.
        if (line->values.size() != line->args.size()) __builtin_trap();
    }
    return 0;
}
