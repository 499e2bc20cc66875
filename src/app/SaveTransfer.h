#pragma once
#include <string>

namespace app {

// Takes a game to another machine: the save and the preferences that belong to it (not the
// window's place, which belongs to the screen) as one file.
class SaveTransfer {
public:
    static constexpr const char* FORMAT = "catorium-save-export";
    static constexpr int FORMAT_VERSION = 1;
    // Preferences under this prefix stay with the machine.
    static constexpr const char* MACHINE_PREFIX = "window.";
    // Larger files are refused unread: a save is a few kilobytes.
    static constexpr long long MAX_FILE_BYTES = 16 * 1024 * 1024;

    struct Result {
        int status = 0;       // 0 done, 1 the game runs on the data directory, 2 refused
        std::string message;  // what happened, for the player
    };

    // Writes the data directory's game to `file`.
    static Result Export(const std::string& dataDir, const std::string& file);
    // Checks `file` as a load would against the configuration in `configDir`, keeps the
    // current save aside as a dated copy and installs the imported one with its preferences.
    // Nothing changes unless everything checks.
    static Result Import(const std::string& dataDir, const std::string& file, const std::string& configDir);
};

}  // namespace app
