#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptLine.h"

namespace app {

// A command that goes on over several frames (a wait, a drag). Step runs once per frame,
// before the scene's frame; it returns true when the command is finished.
class ScriptAction {
public:
    virtual ~ScriptAction() = default;
    virtual bool Step() = 0;
    // Why the command failed, once Step has finished it; empty on success.
    virtual std::string failure() const { return {}; }
};

struct CommandResult {
    std::string error;                     // non-empty: the run stops with status 2
    std::unique_ptr<ScriptAction> action;  // set when the command takes frames
    bool quit = false;

    static CommandResult Fail(std::string e) {
        CommandResult r;
        r.error = std::move(e);
        return r;
    }
};

// The commands a script may use. Argument kinds: 'f' a number that fits a float, 'i' a
// 32-bit integer, 'n' a count (0 to MAX_COUNT), 't' seconds (0 to MAX_SECONDS), 's' a word;
// '?' marks the following arguments as optional. A line that passes the check always reaches
// its handler with `ScriptLine::values` filled.
class ScriptCommands {
public:
    using Handler = std::function<CommandResult(const ScriptLine&)>;

    static constexpr double MAX_SECONDS = 86400;
    static constexpr int MAX_COUNT = 100'000'000;
    // Offending words are quoted up to this many bytes.
    static constexpr size_t QUOTE_LIMIT = 24;

    void Add(std::string name, std::string argKinds, Handler handler, std::string help = {});
    // Checks the command exists and its arguments fit, and fills `line.values`; an error text
    // names the line.
    std::optional<std::string> Parse(ScriptLine& line) const;
    std::optional<std::string> Validate(const ScriptLine& line) const;
    CommandResult Run(const ScriptLine& line) const;
    bool Has(const std::string& name) const { return commands_.count(name) > 0; }
    std::vector<std::string> Names() const;

    // Splits a text line into a command; comments (#) and blank lines give no command.
    static std::optional<ScriptLine> Tokenize(const std::string& text, int number);
    static bool IsNumber(const std::string& s);
    static bool IsInteger(const std::string& s);
    // The word in quotes, cut to QUOTE_LIMIT bytes, unprintable bytes shown as '?'.
    static std::string Quote(const std::string& word);

private:
    struct Entry {
        std::string kinds;
        Handler handler;
        std::string help;
    };
    std::map<std::string, Entry> commands_;
};

}  // namespace app
