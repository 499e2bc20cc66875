// Any text as an automation script: every line the game's own command table accepts is run in
// a headless game, frames and all. Nothing a line does may crash the game.
// (script_fuzz checks the lines against the command table alone, many times faster.)
// Each input plays its own game, started from the demo save (tutorial done, a full field), or
// from no save at all when its first line is "# new game"; nothing carries over between inputs.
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
#include "WholeGame.h"

namespace fs = std::filesystem;

namespace {

const fs::path& DataDir() { return fuzzing::QuietDirectory("catorium-script-fuzz"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::KeepSignalHandlers handlers;
    const std::string script(reinterpret_cast<const char*>(data), size);

    std::error_code ec;
    fs::remove_all(DataDir(), ec);
    fs::create_directories(DataDir(), ec);
    if (script.rfind("# new game\n", 0) != 0)
        fs::copy_file(CATORIUM_SOURCE_DIR "/tests/fixtures/saves/demo/Data.dat", DataDir() / "Data.dat", ec);

    app::Options o;
    o.headless = true;
    o.dataDir = DataDir().string();
    o.assetsDir = CATORIUM_SOURCE_DIR "/assets";
    o.seedGiven = true;
    o.gameData = fuzzing::ShippedConfig;
    // Nothing listens there: time checks fail at once, without a name lookup (whose resolver
    // thread keeps memory the leak checker would report).
    o.timeUrl = "http://127.0.0.1:9/";
    {
        app::App game(o);
        const int rc = game.SetUp();
        handlers.Restore();
        if (rc != 0) abort();

        std::istringstream in(script);
        std::string text;
        int number = 0;
        // Under the sanitizers a frame costs milliseconds, so the frames of one input are
        // capped as well as its lines.
        int frames = 0;
        constexpr int kFrameBudget = 600;
        // A field line whose target is covered is retried each frame, probing the whole
        // interface at 81 points, several times the cost of a plain frame: the frames such
        // lines wait have a smaller budget of their own (the simulator waits 10).
        int probeFrames = 0;
        constexpr int kProbeBudget = 60;
        while (std::getline(in, text) && number < 32 && frames < kFrameBudget) {
            auto line = app::ScriptCommands::Tokenize(text, ++number);
            if (!line) continue;
            // These write files wherever the input says; the rest only play.
            if (line->command == "screenshot" || line->command == "dump") continue;
            app::CommandResult result = game.commands().Run(*line);
            if (!result.error.empty() || result.quit) continue;
            const bool probes = line->command == "tap-box" || line->command == "tap-cat" || line->command == "drag-cat";
            // Long waits are cut short: the fuzzer wants many inputs, not long ones.
            if (result.action)
                for (int frame = 0; frame < 240 && frames < kFrameBudget && (!probes || probeFrames < kProbeBudget) &&
                                    !result.action->Step();
                     ++frame, ++frames, probeFrames += probes)
                    game.Step();
            game.Step();
            ++frames;
        }
    }
    handlers.Restore();
    return 0;
}
