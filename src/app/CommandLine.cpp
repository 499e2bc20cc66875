#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <map>

#include "app/ScriptCommands.h"
#include "engine/ads/HouseAdSettings.h"

namespace app {
namespace {

// Accepts a decimal integer only when it fills the whole string: "12" passes, while "12a", "" and
// "+5" fail, as does a number too large for long long. The end pointer has to be compared because
// from_chars stops without error at the first character it can't use.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Like ParseInt, wants the whole string used: for "0.5s" stof reads 3 of 4 characters, so the
// result is false. stof throws on text without a number and on values out of range, which the
// catch turns into false, and isfinite refuses "inf" and "nan", which stof itself accepts.
bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// The options that take the next word as their value.
bool TakesValue(const std::string& option) {
    static const char* const kOptions[] = {"--size",   "--data-dir", "--script",     "--fixed-dt",      "--seed",
                                           "--system-lang", "--frames", "--screenshot", "--config",   "--assets",
                                           "--remote-config", "--ads", "--time-url", "--notifications", "--open-param",
                                           "--show-reminder", "--title", "--text", "--export-save", "--import-save"};
    for (const char* o : kOptions)
        if (option == o) return true;
    return false;
}

}  // namespace

std::optional<std::vector<std::string>> SimulateArguments(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "simulate") {
            std::vector<std::string> out(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(i));
            out.insert(out.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            return out;
        }
        if (TakesValue(args[i])) ++i;
    }
    return std::nullopt;
}

std::string UsageText() {
    return "usage: catorium [options]\n"
           "       catorium [--assets DIR] [--config DIR] [--seed N] simulate [options]\n"
           "                             the balance simulator (catorium simulate --help)\n"
           "  --headless            run without a window (no display needed)\n"
           "  --size WxH            window or offscreen size in pixels (default 540x960)\n"
           "  --data-dir DIR        where the save file and preferences live\n"
           "  --script FILE|-       run an automation script (- reads standard input)\n"
           "  --fixed-dt S          game seconds per frame (headless default 1/60)\n"
           "  --seed N              seed of the random numbers\n"
           "  --system-lang CODE    pretend the system language is CODE (ru, en, ...)\n"
           "  --frames N            quit after N frames\n"
           "  --screenshot FILE     write a PNG of the last frame when the run ends\n"
           "  --config DIR          read the game configuration from DIR\n"
           "  --assets DIR          read all game assets from DIR\n"
           "  --remote-config URL   fetch the remote configuration from URL\n"
           "  --ads LIST            how the house ads of each network answer, e.g.\n"
           "                        admob.fill=no,yandex.rewarded.show=reward; off: no ad network\n"
           "  --time-url URL        take the trusted time from URL's Date header (https, or\n"
           "                        http on a loopback address)\n"
           "  --notifications KIND  reminders: desktop, recording or none\n"
           "                        (default: desktop with a window, recording headless)\n"
           "  --renderer KIND       the window's drawing: software, accelerated or auto (the\n"
           "                        default: software where OpenGL is a software rasterizer)\n"
           "  --open-param TEXT     started from a reminder carrying TEXT (\"missions\"\n"
           "                        opens the missions screen)\n"
           "  --show-reminder ID --title T --text X\n"
           "                        show a reminder on the desktop and wait for a click\n"
           "                        (what the reminder timers run)\n"
           "  --export-save FILE    write the game (the save and its preferences) to FILE\n"
           "  --import-save FILE    check FILE as a load would, keep the current save aside as\n"
           "                        a dated copy and install FILE's game (status 2 when refused)\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--size") {
            if (!value(v)) return r;
            auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                r.error = "--size wants WxH between 64 and 8192, got " + ScriptCommands::Quote(v);
                return r;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return r;
            // Below a millisecond a script's waits take millions of frames; above a second
            // one frame outruns the game's one-second steps.
            if (!ParseFloat(v, o.fixedDt) || o.fixedDt < kMinFixedDt || o.fixedDt > kMaxFixedDt) {
                r.error = "--fixed-dt wants seconds from 0.001 to 1, got " + ScriptCommands::Quote(v);
                return r;
            }
            o.fixedDtGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            long long s = 0;
            if (!ParseInt(v, s) || s < 0) {
                r.error = "--seed wants a non-negative integer, got " + ScriptCommands::Quote(v);
                return r;
            }
            o.seed = static_cast<unsigned long long>(s);
            o.seedGiven = true;
        } else if (a == "--system-lang") {
            if (!value(o.systemLang)) return r;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            if (!ParseInt(v, o.frames) || o.frames < 0) {
                r.error = "--frames wants a non-negative integer, got " + ScriptCommands::Quote(v);
                return r;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--config") {
            if (!value(o.configDir)) return r;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return r;
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfigUrl)) return r;
        } else if (a == "--ads") {
            if (!value(o.ads)) return r;
            if (o.ads != "off") {
                std::map<std::string, engine::ads::HouseAdSettings> check{{"admob", {}}, {"yandex", {}}};
                if (std::string e = engine::ads::ApplyAdsOverrides(o.ads, check); !e.empty()) {
                    r.error = e;
                    return r;
                }
            }
        } else if (a == "--time-url") {
            if (!value(o.timeUrl)) return r;
        } else if (a == "--notifications") {
            if (!value(o.notifications)) return r;
            if (o.notifications != "desktop" && o.notifications != "recording" && o.notifications != "none") {
                r.error = "--notifications wants desktop, recording or none, got " + ScriptCommands::Quote(o.notifications);
                return r;
            }
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return r;
            if (o.renderer != "auto" && o.renderer != "software" && o.renderer != "accelerated") {
                r.error = "--renderer wants software, accelerated or auto, got " + ScriptCommands::Quote(o.renderer);
                return r;
            }
        } else if (a == "--open-param") {
            if (!value(o.openParam)) return r;
        } else if (a == "--show-reminder") {
            std::string v;
            if (!value(v)) return r;
            char* end = nullptr;
            long id = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || id < 0 || id > 1000000) {
                r.error = "--show-reminder wants a reminder id, got " + ScriptCommands::Quote(v);
                return r;
            }
            o.showReminder = static_cast<int>(id);
        } else if (a == "--export-save") {
            if (!value(o.exportSave)) return r;
        } else if (a == "--import-save") {
            if (!value(o.importSave)) return r;
        } else if (a == "--title") {
            if (!value(o.reminderTitle)) return r;
        } else if (a == "--text") {
            if (!value(o.reminderText)) return r;
        } else {
            r.error = "unknown option " + ScriptCommands::Quote(a);
            return r;
        }
    }
    if (!o.exportSave.empty() && !o.importSave.empty()) r.error = "--export-save and --import-save exclude each other";
    return r;
}

}  // namespace app
