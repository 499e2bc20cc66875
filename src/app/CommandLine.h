#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
class GameData;
}

namespace app {

// The bounds of --fixed-dt, in seconds.
constexpr float kMinFixedDt = 0.001f;
constexpr float kMaxFixedDt = 1.f;

// What the command line asked for.
struct Options {
    bool headless = false;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;     // --size given: it wins over the remembered window size
    std::string dataDir;        // empty = the platform default
    std::string script;         // file, "-" for standard input, empty = none
    float fixedDt = 1.f / 60.f;
    bool fixedDtGiven = false;
    unsigned long long seed = 0;
    bool seedGiven = false;
    std::string systemLang;     // empty = from the locale
    long long frames = -1;      // run this many frames, then quit; -1 = no limit
    std::string screenshot;     // written when the run ends
    std::string configDir;      // empty = assets/config
    // Not from the command line: a configuration made by the caller, used instead of reading
    // configDir (a harness that plays many games reads the files once).
    std::function<std::unique_ptr<game::GameData>()> gameData;
    std::string assetsDir;      // empty = found next to the executable or in the source tree
    std::string remoteConfigUrl;
    std::string ads;            // house-ad overrides (--ads LIST), "off" for no ad network
    std::string timeUrl;        // empty = timeUrl of the assets' settings
    // Reminders: "desktop", "recording" or "none"; empty = desktop with a window, recording headless.
    std::string notifications;
    // The window's renderer: "auto", "software" or "accelerated".
    std::string renderer = "auto";
    // What the reminder that started this run carries (its click starts the game with it).
    std::string openParam;
    // Reminder mode: show reminder N with these texts, wait for a click, then exit.
    int showReminder = -1;
    std::string reminderTitle;
    std::string reminderText;
    // Take the game to another machine: write it to this file, or install the one in it.
    std::string exportSave;
    std::string importSave;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: report and exit with status 2
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// When the command line asks for the simulator (the word "simulate", after any options and
// their values), the simulator's arguments: the options before the word and the words after it.
std::optional<std::vector<std::string>> SimulateArguments(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
