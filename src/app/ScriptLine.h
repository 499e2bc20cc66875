#pragma once
#include <string>
#include <vector>

namespace app {

// One command of an automation script, split into words.
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

}  // namespace app
