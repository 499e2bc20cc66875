// Any bytes as the translation table: every problem is logged, loading never crashes, and
// every key still answers in both languages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/services/TranslateKey.h"
#include "game/services/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    game::Translation translation;
    // Ready first, as the game's table is when it reads its file: a lookup on a table that
    // is not ready yet rebuilds it and would drop the text under test.
    translation.setTablePath("/nonexistent/texts.json");
    translation.EnsureReady();
    translation.LoadTableText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const auto& [key, entry] : translation.data()) {
        (void)translation.Get(static_cast<game::TranslateKey>(key), game::Translation::RU);
        (void)translation.Get(static_cast<game::TranslateKey>(key), game::Translation::EN);
    }
    return 0;
}
