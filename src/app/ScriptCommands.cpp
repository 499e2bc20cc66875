#include "app/ScriptCommands.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/TextEscape.h"

namespace app {

namespace {

// The exact value of a decimal word, or nothing when it is not one (or leaves a double).
std::optional<double> ParseDouble(const std::string& s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up, so "12abc" gives nothing. from_chars also reads "inf" and
    // "nan", which the finite check turns away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> ParseInteger(const std::string& s, bool& outOfRange) {
    outOfRange = false;
    if (s.empty()) return std::nullopt;
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (p != s.data() + s.size()) return std::nullopt;
    // from_chars moves past all the digits even when the value does not fit, so a word of twenty
    // nines gets this far and can be told apart from one that is not an integer.
    if (ec == std::errc::result_out_of_range) outOfRange = true;
    if (ec != std::errc()) return std::nullopt;
    return v;
}

// A number that looks like one but leaves the range `from_chars` gives a value for.
bool LooksNumeric(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    return i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.');
}

}  // namespace

// Adding a name again replaces its earlier entry.
void ScriptCommands::Add(std::string name, std::string argKinds, Handler handler, std::string help) {
    commands_[std::move(name)] = Entry{std::move(argKinds), std::move(handler), std::move(help)};
}

std::vector<std::string> ScriptCommands::Names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : commands_) out.push_back(name);
    return out;
}

bool ScriptCommands::IsNumber(const std::string& s) { return ParseDouble(s).has_value(); }

bool ScriptCommands::IsInteger(const std::string& s) {
    bool outOfRange = false;
    return ParseInteger(s, outOfRange).has_value();
}

std::string ScriptCommands::Quote(const std::string& word) { return engine::TextEscape::Quote(word, QUOTE_LIMIT); }

std::optional<ScriptLine> ScriptCommands::Tokenize(const std::string& text, int number) {
    std::string body = text;
    // A # cuts the line even inside a word, so "open a#b" leaves the argument "a".
    if (auto hash = body.find('#'); hash != std::string::npos) body.resize(hash);
    std::istringstream in(body);
    ScriptLine line;
    line.number = number;
    if (!(in >> line.command)) return std::nullopt;
    std::string word;
    while (in >> word) line.args.push_back(word);
    return line;
}

std::optional<std::string> ScriptCommands::Parse(ScriptLine& line) const {
    auto prefix = "line " + std::to_string(line.number) + ": ";
    auto it = commands_.find(line.command);
    if (it == commands_.end()) return prefix + "unknown command " + Quote(line.command);
    const std::string& kinds = it->second.kinds;
    size_t required = 0, total = 0;
    bool optional = false;
    // Kinds "sf?t" give 2 required and 3 in total, so a wrong count is reported as "takes 2 to 3".
    for (char k : kinds) {
        if (k == '?') {
            optional = true;
            continue;
        }
        ++total;
        if (!optional) ++required;
    }
    if (line.args.size() < required || line.args.size() > total) {
        std::string want = required == total ? std::to_string(total) : std::to_string(required) + " to " + std::to_string(total);
        return prefix + Quote(line.command) + " takes " + want + " argument(s), got " + std::to_string(line.args.size());
    }
    // One slot for each given argument, so values and args share an index.
    line.values.assign(line.args.size(), 0.0);
    size_t argIndex = 0;
    for (char k : kinds) {
        if (k == '?' || k == 's') {
            if (k == 's') ++argIndex;
            continue;
        }
        // Only optional arguments can be absent here, since the count was checked above.
        if (argIndex >= line.args.size()) break;
        const size_t at = argIndex++;
        const std::string& a = line.args[at];
        const std::string quoted = Quote(a);
        if (k == 'f' || k == 't') {
            auto v = ParseDouble(a);
            if (!v) return prefix + quoted + (LooksNumeric(a) ? " is out of range" : " is not a number");
            // A float must hold it, and a tiny value must not stand for a real distance or time.
            const double mag = std::fabs(*v);
            // 1e39 is too big for a float and 1e-40 is below FLT_MIN; an exact 0 passes.
            if (mag > FLT_MAX || (mag != 0 && mag < FLT_MIN)) return prefix + quoted + " is out of range";
            if (k == 't' && (*v < 0 || *v > MAX_SECONDS))
                return prefix + quoted + " must be from 0 to " + std::to_string(static_cast<int>(MAX_SECONDS)) + " seconds";
            line.values[at] = *v;
        } else if (k == 'i' || k == 'n') {
            bool outOfRange = false;
            auto v = ParseInteger(a, outOfRange);
            if (!v) return prefix + quoted + (outOfRange ? " is out of range" : " is not an integer");
            const long long lo = k == 'n' ? 0 : std::numeric_limits<int>::min();
            const long long hi = k == 'n' ? MAX_COUNT : std::numeric_limits<int>::max();
            if (*v < lo || *v > hi)
                return prefix + quoted + (k == 'n' ? " must be from 0 to " + std::to_string(MAX_COUNT) : " is out of range");
            // A double holds every 32-bit integer exactly, so Int() gives back the same number.
            line.values[at] = static_cast<double>(*v);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ScriptCommands::Validate(const ScriptLine& line) const {
    ScriptLine copy = line;
    return Parse(copy);
}

// Tokenize leaves values empty, so the line is parsed here on a copy, and the handler must get
// that copy. at() finds its entry because Parse has already looked the name up.
CommandResult ScriptCommands::Run(const ScriptLine& line) const {
    ScriptLine parsed = line;
    if (auto err = Parse(parsed)) return CommandResult::Fail(*err);
    return commands_.at(parsed.command).handler(parsed);
}

}  // namespace app
