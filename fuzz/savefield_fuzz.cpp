// Any bytes as a save file: loading it the way the game starts, then building the field from
// what was decoded, must never crash or hang (a hostile count must not become a million views).
// (save_fuzz runs the decoder alone, many times faster.)
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "game/field/FieldBuilder.h"
#include "game/controllers/AchievementController.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/ProgressManager.h"
#include "game/pool/Pool.h"
#include "game/services/Translation.h"
#include "game/field/FieldOptions.h"
#include "WholeGame.h"

namespace {

const std::string& DataDir() {
    static const fuzzing::DataDirectory dir("catorium-save-fuzz");
    return dir.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Only this input's save in the directory: no backup or moved-aside file from the last one.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    std::ofstream(DataDir() + "/Data.dat", std::ios::binary) << bytes;

    engine::Services services;
    services.dataDir = DataDir();
    services.assetsDir = CATORIUM_SOURCE_DIR "/assets";
    services.systemLanguage = "en";
    services.headless = true;
    engine::Scene scene;
    scene.setServices(&services);
    auto* camera = scene.root().AddChild("MainCamera")->AddComponent<engine::Camera>();
    camera->setViewport(540, 960);
    game::GameManager::Options options;
    options.gameData = fuzzing::ShippedConfig();
    auto* gm = scene.root().AddChild("GameManager")->AddComponent<game::GameManager>(std::move(options));
    if (!gm->IsReady()) return 0;
    // The single instances the field reaches, unwired as the field alone needs them.
    scene.root().AddChild("Translation")->AddComponent<game::Translation>();
    scene.root().AddChild("Pool")->AddComponent<game::Pool>();
    scene.root().AddChild("AudioController")->AddComponent<game::AudioController>(*gm);
    scene.root().AddChild("AchievementController")->AddComponent<game::AchievementController>(*gm);
    scene.root().AddChild("ProgressManager")->AddComponent<game::ProgressManager>(*gm);
    game::FieldBuilder::Build(scene, *gm, game::FieldOptions{});
    // The first frames build every room from the model's counts and let the cats move.
    for (int i = 0; i < 3; ++i) scene.Frame(1.f / 60);
    return 0;
}
