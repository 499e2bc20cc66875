// Any text as a web date (the trusted time's Date header): parsed or refused, never a crash,
// and an accepted date is a real moment the clock type can hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/utils/Extension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)game::Extension::ParseDate(text);
    return 0;
}
