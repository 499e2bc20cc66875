// Any bytes as the remote configuration's cache file and as a fetch's answer body: the values
// in force stay valid (known keys, numbers of 0 or more), never a crash.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/services/FBConfig.h"

namespace fs = std::filesystem;

namespace {

void CheckValues() {
    for (const char* key : {game::FBConfig::Keys::achievement_reward, game::FBConfig::Keys::interstitial_ad_delay,
                            game::FBConfig::Keys::open_cat_reward, game::FBConfig::Keys::gems_video_reward,
                            game::FBConfig::Keys::video_ad_delay, game::FBConfig::Keys::video_per_day_count}) {
        double v = game::FBConfig::GetDouble(key);
        if (!std::isfinite(v) || v < 0) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        engine::Log::SetEcho(false);
        fs::path d = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) / ("catorium-rc-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(dir / "RemoteConfig.json", std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    engine::Services services;
    services.dataDir = dir.string();
    engine::Scene scene;
    scene.setServices(&services);
    // No HTTP client: the start-up reads the cache and stops there.
    auto* config = scene.root().AddChild("FBConfig")->AddComponent<game::FBConfig>("https://127.0.0.1/unused");
    CheckValues();
    config->OnFetched(200, true, "", bytes);
    CheckValues();
    return 0;
}
