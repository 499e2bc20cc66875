#include "app/ScriptCommands.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace app {

void ScriptCommands::Add(std::string name, std::string argKinds, Handler handler, std::string help) {
    commands_[std::move(name)] = Entry{std::move(argKinds), std::move(handler), std::move(help)};
}

std::vector<std::string> ScriptCommands::Names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : commands_) out.push_back(name);
    return out;
}

bool ScriptCommands::IsNumber(const std::string& s) {
    if (s.empty()) return false;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

bool ScriptCommands::IsInteger(const std::string& s) {
    if (s.empty()) return false;
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

std::optional<ScriptLine> ScriptCommands::Tokenize(const std::string& text, int number) {
    std::string body = text;
    if (auto hash = body.find('#'); hash != std::string::npos) body.resize(hash);
    std::istringstream in(body);
    ScriptLine line;
    line.number = number;
    if (!(in >> line.command)) return std::nullopt;
    std::string word;
    while (in >> word) line.args.push_back(word);
    return line;
}

std::optional<std::string> ScriptCommands::Validate(const ScriptLine& line) const {
    auto prefix = "line " + std::to_string(line.number) + ": ";
    auto it = commands_.find(line.command);
    if (it == commands_.end()) return prefix + "unknown command '" + line.command + "'";
    const std::string& kinds = it->second.kinds;
    size_t required = 0, total = 0;
    bool optional = false;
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
        return prefix + "'" + line.command + "' takes " + want + " argument(s), got " + std::to_string(line.args.size());
    }
    size_t argIndex = 0;
    for (char k : kinds) {
        if (k == '?') continue;
        if (argIndex >= line.args.size()) break;
        const std::string& a = line.args[argIndex++];
        if (k == 'f' && !IsNumber(a)) return prefix + "'" + a + "' is not a number";
        if (k == 'i' && !IsInteger(a)) return prefix + "'" + a + "' is not an integer";
    }
    return std::nullopt;
}

CommandResult ScriptCommands::Run(const ScriptLine& line) const {
    if (auto err = Validate(line)) return CommandResult::Fail(*err);
    return commands_.at(line.command).handler(line);
}

}  // namespace app
