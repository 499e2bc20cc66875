// Any bytes as a save file: decoding and linking must never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/data/ConfigLoader.h"
#include "game/models/SaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<game::GameData> config = [] {
        engine::Log::SetEcho(false);
        return game::ConfigLoader::Load(CATORIUM_SOURCE_DIR "/assets/config");
    }();
    try {
        auto model = game::SaveCodec::Decode(std::string(reinterpret_cast<const char*>(data), size));
        if (model) model->Init(*config);
    } catch (const std::runtime_error&) {
        // Refused as not a save: the loader moves such a file aside.
    }
    return 0;
}
