#pragma once
#include <string>
#include <vector>

#include "app/sim/SimTimeline.h"

namespace app {

// Draws a run's timelines as PNG charts with the game's painter: income a second on a log
// scale with the milestones marked, discoveries per planet, and where each day's coins came
// from. With two timelines the second (a changed configuration) is drawn dashed beside the
// first on the same axes.
class SimPlots {
public:
    struct Series {
        std::string label;
        const SimTimeline* timeline = nullptr;
    };

    // Writes income.png, discoveries.png and coins.png into dir; false with a message on failure.
    static bool WriteAll(const std::string& dir, const std::vector<Series>& series, double days, std::string* error);

    static bool Income(const std::string& path, const std::vector<Series>& series, double days);
    static bool Discoveries(const std::string& path, const std::vector<Series>& series, double days);
    static bool Coins(const std::string& path, const std::vector<Series>& series, double days);
};

}  // namespace app
