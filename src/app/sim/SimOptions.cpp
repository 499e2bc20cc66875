/*
 * Turns the words after "simulate" into a SimOptions, and holds the usage text for them. One pass
 * over the arguments matches each option by exact spelling, and options with a value consume the
 * word after them. The first bad argument ends the pass with a message in the result's error;
 * options read before it stay set, so the error has to be checked before the options are used. A
 * repeated option keeps its last value.
 */
#include "app/sim/SimOptions.h"

#include <charconv>
#include <cmath>

namespace app {

std::string SimUsageText() {
    return "usage: catorium simulate [options]\n"
           "  plays the real game headless with a simulated clock and player, and writes\n"
           "  timeline.csv, summary.txt and PNG plots into the output folder\n"
           "  --days N              days of play to simulate (default 7; 0 writes empty outputs)\n"
           "  --profile NAME        player profile of assets/sim/profiles.json (casual, engaged, idler)\n"
           "  --config DIR          the configuration to play (default: the shipped one)\n"
           "  --compare DIR         also play DIR with the same profile and seed, plotted beside it\n"
           "  --seed N              seed of the game and of the player (default 1)\n"
           "  --out DIR             output folder (default sim-out)\n"
           "  --step S              game seconds per frame while playing (default 0.1)\n"
           "  --assets DIR          read every asset from DIR\n"
           "  --no-progress         no progress bar on the terminal\n";
}

SimParseResult ParseSimOptions(const std::vector<std::string>& args) {
    SimParseResult r;
    SimOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing the loop's own index here keeps the value from being read as an option. The
        // next word is taken whatever it looks like: "--out --seed" gives a folder named "--seed".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Writes `out` only on success, so a rejected number leaves the default in place.
        auto number = [&](double lo, double hi, double& out) {
            std::string v;
            if (!value(v)) return false;
            double d = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
            // The whole word has to be consumed, so "7d" fails, as does an empty one. from_chars
            // also accepts "inf" and "nan", which the finite check turns away.
            if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(d) || d < lo || d > hi) {
                r.error = a + " takes a number from " + std::to_string(static_cast<long long>(lo)) + " to " +
                          std::to_string(static_cast<long long>(hi)) + ", not '" + v.substr(0, 24) + "'";
                return false;
            }
            out = d;
            return true;
        };
        double d = 0;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later still reports an error.
            o.help = true;
        } else if (a == "--days") {
            if (!number(0, 3650, o.days)) return r;
        } else if (a == "--profile") {
            if (!value(o.profile)) return r;
        } else if (a == "--config") {
            if (!value(o.configDir)) return r;
        } else if (a == "--compare") {
            if (!value(o.compareDir)) return r;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return r;
        } else if (a == "--out") {
            if (!value(o.outDir)) return r;
        } else if (a == "--seed") {
            // The bound is 2^53 - 1: the seed is read as a double, which holds every whole number
            // up to there exactly.
            if (!number(0, 9007199254740991.0, d)) return r;
            if (d != std::floor(d)) {
                r.error = "--seed takes a whole number";
                return r;
            }
            o.seed = static_cast<unsigned long long>(d);
        } else if (a == "--step") {
            if (!number(0, 1, d)) return r;
            // A separate check, because number() prints its bounds as whole numbers: 0.0005 passes
            // the range 0 to 1 and is refused here.
            if (d < 0.001) {
                r.error = "--step must be at least 0.001";
                return r;
            }
            o.step = static_cast<float>(d);
        } else if (a == "--no-progress") {
            o.progress = false;
        } else {
            r.error = "unknown option '" + a.substr(0, 40) + "'";
            return r;
        }
    }
    // The default is not empty, so this catches only an explicitly empty --out value.
    if (o.outDir.empty()) r.error = "--out needs a folder";
    return r;
}

}  // namespace app
