// Any bytes as a command line (arguments split at NUL bytes), and the game started with it
// headless, as far as its first frames: whatever the options name (a device as the script, a
// path longer than the system takes, a step of a nanosecond), start-up ends with a status,
// never a crash, a hang or an abort.
// What would reach outside is kept in: the data directory, the screenshot and an exported save
// go under this target's own directory (a path keeps its length and shape there), requests go
// to a closed loopback port, reminders are recorded, and the reminder mode, which waits for a
// click, is off.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "WholeGame.h"

namespace fs = std::filesystem;

namespace {

const fs::path& BaseDir() { return fuzzing::QuietDirectory("catorium-startup-fuzz"); }

// The path under the base directory: no leading '/', and ".." never climbs out.
std::string Inside(const std::string& path) {
    std::string out = BaseDir().string() + "/";
    size_t i = 0;
    while (i < path.size() && path[i] == '/') ++i;
    for (; i < path.size(); ++i) {
        const bool segmentStart = i == 0 || path[i - 1] == '/';
        if (segmentStart && path.compare(i, 2, "..") == 0 && (i + 2 == path.size() || path[i + 2] == '/')) {
            out += "__";
            ++i;
            continue;
        }
        out += path[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::KeepSignalHandlers handlers;
    std::vector<std::string> args;
    if (size > 0) args.emplace_back();
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back().push_back(static_cast<char>(data[i]));
    }
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) return 0;
    app::Options o = parsed.options;
    o.headless = true;
    o.showReminder = -1;
    o.notifications = "recording";
    o.timeUrl = "http://127.0.0.1:9/";
    if (!o.remoteConfigUrl.empty()) o.remoteConfigUrl = "http://127.0.0.1:9/";
    if (o.script == "-") o.script = "/dev/null";
    o.dataDir = Inside(o.dataDir.empty() ? "data" : o.dataDir);
    if (!o.screenshot.empty()) o.screenshot = Inside("shot.png");
    if (!o.exportSave.empty()) o.exportSave = Inside("export.dat");
    // Enough frames to run a script's first lines; the fuzzer wants many starts, not long runs.
    constexpr long long kFrames = 12;
    if (o.frames < 0 || o.frames > kFrames) o.frames = kFrames;
    if (o.configDir.empty()) o.gameData = fuzzing::ShippedConfig;
    if (o.assetsDir.empty()) o.assetsDir = CATORIUM_SOURCE_DIR "/assets";

    std::error_code ec;
    fs::remove_all(BaseDir(), ec);
    fs::create_directories(BaseDir(), ec);
    {
        app::App game(o);
        (void)game.Run();
    }
    handlers.Restore();
    return 0;
}
