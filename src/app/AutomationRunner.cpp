#include "app/AutomationRunner.h"

namespace app {

AutomationRunner::AutomationRunner(std::unique_ptr<ScriptSource> source, const ScriptCommands& commands)
    : source_(std::move(source)), commands_(commands) {}

std::optional<std::string> AutomationRunner::Precheck() {
    if (source_->interactive()) return std::nullopt;
    const std::vector<std::string> lines = source_->Buffered();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto line = ScriptCommands::Tokenize(lines[i], static_cast<int>(i + 1));
        if (!line) continue;
        if (auto err = commands_.Validate(*line)) {
            error_ = *err;
            state_ = State::Failed;
            return error_;
        }
    }
    return std::nullopt;
}

AutomationRunner::State AutomationRunner::Tick(bool blockForInput) {
    if (state_ != State::Running) return state_;
    if (action_) {
        if (!action_->Step()) return state_;
        bool failed = Failed(*action_);
        action_.reset();
        if (failed) return state_;
    }
    for (;;) {
        auto next = source_->Next(blockForInput && source_->interactive());
        if (!next) {
            if (source_->ended()) {
                error_ = source_->error();
                state_ = error_.empty() ? State::Finished : State::Failed;
            }
            return state_;
        }
        auto line = ScriptCommands::Tokenize(next->second, next->first);
        if (!line) continue;
        CommandResult result = commands_.Run(*line);
        if (!result.error.empty()) {
            error_ = result.error.rfind("line ", 0) == 0 ? result.error
                                                          : "line " + std::to_string(line->number) + ": " + result.error;
            state_ = State::Failed;
            return state_;
        }
        if (result.quit) {
            state_ = State::Quit;
            return state_;
        }
        if (result.action) {
            actionLine_ = line->number;
            // The first step happens in this frame.
            if (!result.action->Step()) {
                action_ = std::move(result.action);
                return state_;
            }
            if (Failed(*result.action)) return state_;
        }
    }
}

bool AutomationRunner::Failed(const ScriptAction& action) {
    std::string why = action.failure();
    if (why.empty()) return false;
    error_ = "line " + std::to_string(actionLine_) + ": " + why;
    state_ = State::Failed;
    return true;
}

}  // namespace app
