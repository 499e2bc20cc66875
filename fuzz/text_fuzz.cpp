// Any label text: the rich-text parser must never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/RichTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::RichTextParser::Parse(text);
    return 0;
}
