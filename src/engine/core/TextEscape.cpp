#include "engine/core/TextEscape.h"

#include <algorithm>

namespace engine {

namespace {

bool IsC1(std::string_view text, size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

}  // namespace

std::string TextEscape::Controls(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7F && !IsC1(text, i)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        // A C1 control is two bytes in UTF-8; both are shown.
        const size_t n = c == 0xC2 ? 2 : 1;
        for (size_t k = 0; k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            out += "\\x";
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
        i += n - 1;
    }
    return out;
}

std::string TextEscape::Quote(std::string_view text, size_t limit) {
    size_t n = std::min(text.size(), limit);
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::string out = "'";
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (n < text.size()) out += "...";
    return out + "'";
}

}  // namespace engine
