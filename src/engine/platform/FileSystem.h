#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File access for everything the game stores. Every file the game writes goes through
// WriteFileAtomic, so a crash or a full disk leaves either the old file or the new one.
// Error texts name the path and the system's reason; `error` may be null.
class FileSystem {
public:
    // The whole file as bytes; nullopt when it cannot be read (missing, a directory, ...).
    static std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr);

    // Writes a temporary file beside the target, syncs it, renames it over the target and
    // syncs the directory. On failure the target is untouched and no temporary is left.
    // A new file gets mode 0644 (less the umask); a replaced file keeps its mode.
    static bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

    // Renames the file to "<path>.<reason>-YYYYMMDD-HHMMSS" (local time), adding "-1", "-2", ...
    // when that name is taken; never replaces an existing file. Characters of `reason` other
    // than letters, digits, '-' and '_' become '_'. Returns the new path, nullopt on failure.
    static std::optional<std::string> MoveAside(const std::string& path, std::string_view reason,
                                                std::string* error = nullptr);

    // Creates the directory and its missing parents; true when it exists as a directory.
    static bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
    static bool Exists(const std::string& path);
    static bool IsDirectory(const std::string& path);
    // Removes a file or an empty directory; true also when there was nothing to remove.
    static bool Remove(const std::string& path, std::string* error = nullptr);
    // Copies a regular file; the destination is written atomically.
    static bool Copy(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Removes the temporary files that WriteFileAtomic left in `dir` when its process was
    // killed mid-write (the writer's process is gone); returns how many went.
    static int RemoveStaleTemporaries(const std::string& dir);
};

}  // namespace engine
