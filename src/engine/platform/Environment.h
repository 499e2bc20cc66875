#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Looks up an environment variable; nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment behind a replaceable lookup, so that directory and locale
// resolution can be tested without touching the real environment.
class Environment {
public:
    static std::optional<std::string> Get(std::string_view name);
    // The real environment as an EnvLookup.
    static EnvLookup System();
    // The user's home directory: $HOME, else the password database; empty when neither has one.
    static std::string HomeDirectory(const EnvLookup& env);
};

}  // namespace engine
