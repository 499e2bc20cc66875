// Any bytes as a save file's contents: decoded and linked to the shipped configuration, or
// refused as not a save, never a crash. What loads is written and read back unchanged, so a
// save that loads once loads the same way at every later start.
// (savefield_fuzz loads the file the way the game starts and builds the field from it.)
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/data/ConfigLoader.h"
#include "game/models/GameModel.h"
#include "game/models/SaveCodec.h"

namespace {

std::unique_ptr<game::GameModel> Read(const std::string& bytes, const game::GameData& config) {
    std::unique_ptr<game::GameModel> model;
    try {
        model = game::SaveCodec::Decode(bytes);
    } catch (const std::runtime_error&) {
        // Not a save: the loader moves such a file aside and starts a fresh game.
        return nullptr;
    }
    model->Init(config);
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<game::GameData> config = [] {
        engine::Log::SetEcho(false);
        return game::ConfigLoader::Load(CATORIUM_SOURCE_DIR "/assets/config");
    }();
    auto model = Read(std::string(reinterpret_cast<const char*>(data), size), *config);
    if (!model) return 0;
    const std::string saved = game::SaveCodec::Encode(*model);
    auto again = Read(saved, *config);
    if (!again) __builtin_trap();  // our own save must load
    if (game::SaveCodec::Encode(*again) != saved) __builtin_trap();
    return 0;
}
