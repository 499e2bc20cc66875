#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Environment.h"

namespace engine {

// The per-application data directory: the save, the error log and the preferences live here.
// Chosen as the explicit override (the --data-dir flag), else $XDG_DATA_HOME/catorium, else
// $HOME/.local/share/catorium. A relative $XDG_DATA_HOME is ignored, as the XDG rules say.
class DataDirectory {
public:
    static constexpr std::string_view kApplicationName = "catorium";

    // The directory that would be used, absolute, without a trailing '/'; empty when no home
    // directory can be found and there is no override.
    static std::string Locate(std::string_view overrideDir, const EnvLookup& env = Environment::System());

    // Locates and creates the directory; nullopt with a message naming the path on failure.
    static std::optional<std::string> Prepare(std::string_view overrideDir, std::string* error = nullptr,
                                              const EnvLookup& env = Environment::System());
};

}  // namespace engine
