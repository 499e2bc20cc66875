#pragma once
#include <cstdio>
#include <string>

namespace testsupport {

// A countdown label's "hh:mm:ss" as seconds; -1 for any other text.
inline int LabelSeconds(const std::string& label) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(label.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
    return h * 3600 + m * 60 + s;
}

}  // namespace testsupport
