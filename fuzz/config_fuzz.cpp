// Any bytes as one of the configuration files, the others as shipped: loading must end in a
// configuration or a ConfigError, never a crash.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/ConfigError.h"
#include "game/data/ConfigLoader.h"

namespace {

const std::vector<std::string> kFiles = {"player.json",  "planets.json",      "boosters.json", "exchange.json",
                                         "missions.json", "achievements.json", "pool.json"};

std::map<std::string, std::string> ShippedTexts() {
    std::map<std::string, std::string> texts;
    for (const auto& name : kFiles) {
        std::ifstream in(CATORIUM_SOURCE_DIR "/assets/config/" + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts[name] = text.str();
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::map<std::string, std::string> shipped = [] {
        engine::Log::SetEcho(false);
        return ShippedTexts();
    }();
    if (size == 0) return 0;
    // The first byte picks the file the rest replaces.
    std::map<std::string, std::string> texts = shipped;
    texts[kFiles[data[0] % kFiles.size()]] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        (void)game::ConfigLoader::Parse(texts, "fuzz");
    } catch (const game::ConfigError&) {
        // Refused with a message naming the file, the record and the rule.
    }
    return 0;
}
