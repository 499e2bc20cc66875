#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text from files and the network is shown in one-line messages; these keep such text from
// starting lines of its own or driving a terminal.
class TextEscape {
public:
    // Messages quote at most this many bytes of a name or a word.
    static constexpr size_t kQuoteLimit = 24;

    // Control characters (C0, DEL, and C1 in UTF-8) written as \n, \r, \t or \xNN; a
    // backslash stays as it is.
    static std::string Controls(std::string_view text);
    // The text in single quotes, cut to `limit` bytes (never inside a UTF-8 sequence, "..."
    // marking the cut), control characters shown as '?'.
    static std::string Quote(std::string_view text, size_t limit = kQuoteLimit);
};

}  // namespace engine
