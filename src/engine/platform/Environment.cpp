/*
 * Reads environment variables through a lookup that callers can replace, and finds the home
 * directory through that same lookup before asking the password database.
 */
#include "engine/platform/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {

std::optional<std::string> Environment::Get(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

EnvLookup Environment::System() {
    return [](std::string_view name) { return Get(name); };
}

std::string Environment::HomeDirectory(const EnvLookup& env) {
    if (auto home = env("HOME"); home && !home->empty()) return *home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may name no limit (-1), so 16384 bytes stand in; found->pw_dir points into this
    // buffer and is copied on return.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace engine
