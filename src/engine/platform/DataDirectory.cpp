#include "engine/platform/DataDirectory.h"

#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/core/TextEscape.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

// With /home/u as the working directory, "a/../data/" becomes "/home/u/data"; the size check below
// keeps a bare "/" whole.
std::string Normalize(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    std::string text = (ec ? path : absolute).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::string DataDirectory::Locate(std::string_view overrideDir, const EnvLookup& env) {
    if (!overrideDir.empty()) return Normalize(std::filesystem::path(overrideDir));
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
        return Normalize(std::filesystem::path(*xdg) / kApplicationName);
    std::string home = Environment::HomeDirectory(env);
    if (home.empty()) return {};
    return Normalize(std::filesystem::path(home) / ".local" / "share" / kApplicationName);
}

std::optional<std::string> DataDirectory::Prepare(std::string_view overrideDir, std::string* error,
                                                  const EnvLookup& env) {
    std::string dir = Locate(overrideDir, env);
    if (dir.empty()) {
        if (error) *error = "no data directory: neither HOME nor XDG_DATA_HOME is set; use --data-dir DIR";
        return std::nullopt;
    }
    auto unusable = [&](const std::string& reason) {
        if (error) *error = "data directory " + TextEscape::Quote(dir) + " is unusable: " + reason + "; choose another with --data-dir DIR";
        return std::nullopt;
    };
    // The longest name the game gives a file of its own ("<name>.damaged-<time>-<n>", a
    // temporary, a crash report) must still fit in a path the system takes.
    constexpr size_t kRoomForNames = 96;
    if (dir.size() + kRoomForNames >= PATH_MAX)
        return unusable("its path is " + std::to_string(dir.size()) + " bytes, longer than the system allows for the files in it");
    std::string why;
    if (!FileSystem::EnsureDirectory(dir, &why)) {
        // The reason without the path, which the message already quotes.
        const size_t colon = why.rfind(": ");
        return unusable(colon == std::string::npos ? why : why.substr(colon + 2));
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return unusable("it is not writable");
    return dir;
}

}  // namespace engine
