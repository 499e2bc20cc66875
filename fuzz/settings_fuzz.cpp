// Any bytes as the assets' settings.json: parsed into settings or refused with an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string error;
    auto settings = game::Settings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
    if (!settings && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
