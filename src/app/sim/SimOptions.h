#pragma once
#include <string>
#include <vector>

namespace app {

// The command line of `catorium simulate`.
struct SimOptions {
    double days = 7;
    std::string profile = "engaged";
    std::string configDir;   // empty: the shipped configuration
    std::string compareDir;  // a second configuration played side by side
    std::string assetsDir;
    std::string outDir = "sim-out";
    unsigned long long seed = 1;
    float step = 0.1f;  // game seconds per frame while the player plays
    bool progress = true;
    bool help = false;
};

struct SimParseResult {
    SimOptions options;
    std::string error;
};

// `args` follow the word "simulate".
SimParseResult ParseSimOptions(const std::vector<std::string>& args);
std::string SimUsageText();

}  // namespace app
