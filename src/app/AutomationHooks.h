#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptCommands.h"

namespace app {

// What the scene builder may add to automation: script commands and sections of the dump.
struct AutomationHooks {
    ScriptCommands& commands;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>>& dumpSections;
    // What the Back key (Escape) does: closes the window on top; false when nothing closed.
    std::function<bool()>& back;

    void AddDump(std::string name, std::function<nlohmann::json()> fn) {
        dumpSections.emplace_back(std::move(name), std::move(fn));
    }
};

}  // namespace app
