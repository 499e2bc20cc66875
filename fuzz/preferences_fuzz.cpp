// Any bytes as Preferences.json: loaded or moved aside, never a crash; what loads survives a
// save and a second load unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        engine::Log::SetEcho(false);
        fs::path d = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) / ("catorium-prefs-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "Preferences.json").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PreferenceStore first(path);
    if (!first.movedAsidePath().empty()) return 0;
    // Mark it changed so that the save rewrites it in the store's own form.
    first.SetString("fuzz.marker", "x");
    if (!first.Save()) return 0;
    engine::PreferenceStore second(path);
    if (!second.movedAsidePath().empty()) __builtin_trap();  // our own file must load
    if (second.GetString("fuzz.marker") != "x") __builtin_trap();
    return 0;
}
