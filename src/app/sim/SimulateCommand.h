#pragma once
#include <string>
#include <vector>

namespace app {

// `catorium simulate ...`: plays a profile for days and writes the timeline, the summary,
// the player's script and the plots.
class SimulateCommand {
public:
    // `args` follow the word "simulate"; returns the exit status.
    static int Run(const std::vector<std::string>& args);
};

}  // namespace app
