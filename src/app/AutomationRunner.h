#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/ScriptCommands.h"
#include "app/ScriptSource.h"

namespace app {

// Feeds script commands to the game, one frame at a time.
class AutomationRunner {
public:
    enum class State { Running, Finished, Failed, Quit };

    AutomationRunner(std::unique_ptr<ScriptSource> source, const ScriptCommands& commands);

    // A script read from a file is checked whole before it runs, so a bad line stops the run
    // before anything happened. Returns the first error.
    std::optional<std::string> Precheck();

    // Runs commands until one takes frames; call once per frame before the scene's frame.
    // With blockForInput an interactive source is waited for (headless runs have nothing else
    // to do meanwhile).
    State Tick(bool blockForInput);

    State state() const { return state_; }
    const std::string& error() const { return error_; }

private:
    std::unique_ptr<ScriptSource> source_;
    const ScriptCommands& commands_;
    // Ends the run when a finished action reports a failure.
    bool Failed(const ScriptAction& action);

    std::unique_ptr<ScriptAction> action_;
    int actionLine_ = 0;
    State state_ = State::Running;
    std::string error_;
};

}  // namespace app
