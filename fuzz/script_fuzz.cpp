// Any text as an automation script: every line the game's own command table accepts is run in
// a headless game, frames and all. Nothing a line does may crash the game.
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

app::App& Game() {
    static std::unique_ptr<app::App> game = [] {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "catorium-script-fuzz-XXXXXX").string();
        app::Options o;
        o.headless = true;
        o.dataDir = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        o.assetsDir = CATORIUM_SOURCE_DIR "/assets";
        o.seedGiven = true;
        // Nothing listens there: time checks fail at once, without a name lookup (whose
        // resolver thread keeps memory the leak checker would report).
        o.timeUrl = "http://127.0.0.1:9/";
        auto g = std::make_unique<app::App>(o);
        if (g->SetUp() != 0) abort();
        return g;
    }();
    return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::App& game = Game();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string text;
    int number = 0;
    while (std::getline(in, text) && number < 32) {
        auto line = app::ScriptCommands::Tokenize(text, ++number);
        if (!line) continue;
        // These write files wherever the input says; the rest only play.
        if (line->command == "screenshot" || line->command == "dump") continue;
        app::CommandResult result = game.commands().Run(*line);
        if (!result.error.empty() || result.quit) continue;
        // Long waits are cut short: the fuzzer wants many inputs, not long ones.
        if (result.action)
            for (int frame = 0; frame < 240 && !result.action->Step(); ++frame) game.Step();
        game.Step();
    }
    return 0;
}
