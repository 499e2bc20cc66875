#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Where a frame differs from the one before, worked out from what was drawn: each draw as a
// signature (what it draws, where, under which clip) and the pixels it can touch. A draw that
// is in one frame and not in the other damages its pixels; a draw also signs the nearest
// earlier draw overlapping it, so two that swap places in the order damage theirs too.
// Why: most frames of the game change a few labels and a hop or two, and the software
// renderer's cost is the pixels it composites. An SDL draw (turned pictures, triangles, parts
// of pictures) the damage reaches joins it whole; an exposed window draws its next frame whole.
class FrameDamage {
public:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct Draw {
        uint64_t signature = 0;
        Box box;
    };

    // How far back a draw looks for the draw under it.
    static constexpr int kOrderWindow = 32;

    // The damaged boxes between the last frame given and this one (each box as drawn, not
    // merged); all of the output when there was no last frame or after Invalidate.
    std::vector<Box> Compare(const std::vector<Draw>& frame, int width, int height);
    // The next frame is damaged everywhere (the output was lost, resized or drawn otherwise).
    void Invalidate() { valid_ = false; }

private:
    std::vector<Draw> last_;
    std::vector<uint64_t> scratch_;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
};

}  // namespace engine
