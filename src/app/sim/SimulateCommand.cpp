/*
 * Carries out the simulate command from arguments to files. It parses the options, finds the
 * player profile, plays the base configuration and, if asked, a second one with the same
 * simulator, then writes the texts and charts. One simulator serves both runs and clears its
 * results when a run starts, so what the first one left must be taken before the second is played.
 */
#include "app/sim/SimulateCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/sim/SimPlots.h"
#include "app/sim/Simulator.h"
#include "engine/core/Log.h"

namespace app {

namespace fs = std::filesystem;

namespace {

bool WriteText(const fs::path& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the check brings out errors that appear only when buffered text is flushed; a
    // file that never opened fails the same check.
    out.close();
    if (!out) *error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

std::string DaysText(double days) {
    char buf[32];
    // Drops needless zeros: 7 days print as "7", half a day as "0.5".
    std::snprintf(buf, sizeof buf, "%g", days);
    return buf;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

// Returns 2 for bad options or profiles, 1 for an output that cannot be written, the simulator's
// own status when a run fails, and 0 otherwise.
int SimulateCommand::Run(const std::vector<std::string>& args) {
    SimParseResult parsed = ParseSimOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "catorium simulate: %s\n%s", parsed.error.c_str(), SimUsageText().c_str());
        return 2;
    }
    SimOptions o = parsed.options;
    if (o.help) {
        std::fputs(SimUsageText().c_str(), stdout);
        return 0;
    }
    // The game's own log would drown the progress bar; errors still show.
    engine::Log::SetEchoLevel(engine::LogLevel::Error);

    const std::string assets = App::LocateAssets(o.assetsDir);
    // The simulator gets these options too, so a folder found here is filled in for it; one given
    // by the user is kept.
    if (o.assetsDir.empty()) o.assetsDir = assets;
    std::string error;
    const std::string profilesPath = assets + "/sim/profiles.json";
    auto profiles = PlayerProfile::LoadAll(profilesPath, &error);
    // Tried only when the profiles loaded, so the message of a first failure is not overwritten.
    auto controls = profiles ? SimControls::Load(profilesPath, &error) : std::nullopt;
    if (!profiles || !controls) {
        std::fprintf(stderr, "catorium simulate: %s\n", error.c_str());
        return 2;
    }
    // Points into the loaded list, which must stay unchanged while it is used. The names gathered
    // in the loop serve the message for an unknown profile.
    const PlayerProfile* profile = nullptr;
    std::string names;
    for (const auto& p : *profiles) {
        if (p.name == o.profile) profile = &p;
        names += (names.empty() ? "" : ", ") + p.name;
    }
    if (!profile) {
        std::fprintf(stderr, "catorium simulate: no profile '%s'; the profiles are %s\n", o.profile.c_str(), names.c_str());
        return 2;
    }

    std::error_code ec;
    fs::create_directories(o.outDir, ec);
    if (ec) {
        std::fprintf(stderr, "catorium simulate: cannot make %s: %s\n", o.outDir.c_str(), ec.message().c_str());
        return 1;
    }
    const fs::path out = o.outDir;

    Simulator sim(o, *profile, *controls);
    SimTimeline base, changed;
    int rc = sim.Play(o.configDir, (out / "data").string(), base, &error);
    if (rc != 0) {
        std::fprintf(stderr, "catorium simulate: %s\n", error.c_str());
        return rc;
    }
    const std::string baseLabel = o.configDir.empty() ? "shipped configuration" : o.configDir;
    // Copied now because the second run replaces them. The count of missed actions in the closing
    // line is therefore that of the base run alone.
    double wall = sim.wallSeconds(), game = sim.gameSeconds();
    const int failed = sim.failedActions();
    // Written before the second run starts, so they remain on disk if that one fails. The chain
    // stops at the first failure, which leaves its message in error.
    if (!WriteText(out / "timeline.csv", base.Csv(), &error) ||
        !WriteText(out / "actions.txt", Join(sim.transcript()), &error) ||
        !WriteText(out / "model.json", sim.finalModel().dump(1) + "\n", &error))
        return std::fprintf(stderr, "catorium simulate: %s\n", error.c_str()), 1;
    std::string summary = base.Summary("Catorium balance run: profile '" + profile->name + "', " + baseLabel +
                                       ", seed " + std::to_string(o.seed) + ", " + DaysText(o.days) + " days");

    // The series hold pointers to the two timelines, which live until this function returns.
    std::vector<SimPlots::Series> series{{baseLabel, &base}};
    if (!o.compareDir.empty()) {
        // A run empties its data folder when it starts, so the second gets its own and the first
        // run's data survives.
        rc = sim.Play(o.compareDir, (out / "data-compare").string(), changed, &error);
        if (rc != 0) {
            std::fprintf(stderr, "catorium simulate: %s: %s\n", o.compareDir.c_str(), error.c_str());
            return rc;
        }
        wall += sim.wallSeconds();
        game += sim.gameSeconds();
        if (!WriteText(out / "timeline-compare.csv", changed.Csv(), &error))
            return std::fprintf(stderr, "catorium simulate: %s\n", error.c_str()), 1;
        summary += "\n\n" + changed.Summary("Compared with: " + o.compareDir);
        series.push_back({o.compareDir, &changed});
    }
    // The summary waits until here because it may hold both runs.
    if (!WriteText(out / "summary.txt", summary, &error) || !SimPlots::WriteAll(o.outDir, series, o.days, &error))
        return std::fprintf(stderr, "catorium simulate: %s\n", error.c_str()), 1;

    // The speed is game time over real time for all runs together: 36000 game seconds in 12 s
    // print as 3000. A wall time of zero prints 0.
    std::printf("simulated %g days of '%s': %.0f game seconds of play in %.1f s (%.0f game seconds a second)%s\n",
                o.days, profile->name.c_str(), game, wall, wall > 0 ? game / wall : 0.0,
                failed > 0 ? (", " + std::to_string(failed) + " actions missed").c_str() : "");
    std::printf("wrote %s/{timeline.csv,summary.txt,actions.txt,model.json,income.png,discoveries.png,coins.png}\n",
                o.outDir.c_str());
    return 0;
}

}  // namespace app
