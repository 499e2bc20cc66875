#pragma once
#include <string>

namespace engine {

// Finds font files through fontconfig. The game needs a sans-serif face that covers
// Cyrillic, in a regular and a bold weight.
class FontLocator {
public:
    struct Fonts {
        std::string regular;  // empty when nothing was found
        std::string bold;     // empty when there is no bold face (bold is then synthesised)
    };

    // The file of the best match for a fontconfig pattern such as "sans-serif:lang=ru"; empty
    // when there is none, or when requiredChar (a code point, 0 = any) is missing from it.
    static std::string Match(const std::string& pattern, unsigned requiredChar = 0);
    static Fonts SansSerifWithCyrillic();
};

}  // namespace engine
