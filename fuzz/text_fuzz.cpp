// Any label text and any web date: the rich-text parser and the date parser must never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ui/RichTextParser.h"
#include "game/utils/Extension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::RichTextParser::Parse(text);
    (void)game::Extension::ParseDate(text);
    return 0;
}
