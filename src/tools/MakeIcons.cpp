// Build step: paints the desktop icon at each size given, as OUT_DIR/<size>x<size>/catorium.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/art/AppIcon.h"

// Sizes are handled in the order given and the first bad one ends the run, so icons for the sizes
// before it are already written by then.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-icons OUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        // A word that is not a number becomes 0 here and is refused by the range check.
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "make-icons: size %s is not between 16 and 1024\n", argv[i]);
            return 2;
        }
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        // The error code keeps this call from throwing.
        std::error_code ec;
        std::filesystem::create_directories(out / dim, ec);
        const std::string file = (out / dim / "catorium.png").string();
        if (!game::AppIcon::WritePng(size, file)) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
