#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// How one kind of player plays, read from assets/sim/profiles.json: when and how long the
// sessions are, how busy the player is during them, and what the player spends on.
struct PlayerProfile {
    std::string name;
    std::string description;
    int sessionsPerDay = 4;
    double firstSessionMinutes = 15;  // the first session of the first day (the tutorial)
    double sessionMinutes = 8;
    double dayStartHour = 8;  // sessions spread evenly between these hours, with some jitter
    double dayEndHour = 23;
    double jitterMinutes = 20;
    double actionsPerMinute = 30;  // taps, drags and clicks
    double mergeEagerness = 0.9;   // chance to merge a pair when one is there
    double catTapShare = 0.3;      // of the spare actions, the share spent tapping cats for coins
    double shopEveryMinutes = 2;   // how often the player looks at what to buy
    std::vector<std::string> prefers;  // purchase kinds in order: cats, upgrades, boosters, planets
    bool watchVideos = true;           // takes the video offers it meets
    bool collectOnly = false;          // returns only to collect: no buying cats
    // Stops buying cats once the next planet's price is within this many hours of the income
    // shown (0: never saves up).
    double planetSavingHours = 0;

    // Every profile of the file, or an error that names the file and the entry.
    static std::optional<std::vector<PlayerProfile>> LoadAll(const std::string& path, std::string* error);
};

}  // namespace app
