#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace app {

// One command of an automation script, split into words. The command table's check fills
// `values` with each numeric argument already in its kind's range, so handlers read them
// without converting again (words keep a zero there).
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
    std::vector<double> values;

    float Float(size_t i) const { return static_cast<float>(values.at(i)); }
    int Int(size_t i) const { return static_cast<int>(values.at(i)); }
    double Number(size_t i) const { return values.at(i); }
    bool Has(size_t i) const { return i < args.size(); }
};

}  // namespace app
