#pragma once
#include "engine/core/Math.h"

namespace game {

class AnimalData;

// Two cats met: the merger has decided and done what the merge does to the field; the rest of
// the game (counts, sound, puff, mixing scale) hears it from this one notice.
struct AnimalsMerged {
    // The kind made; null when the merge was refused (its room was full) and both cats stay.
    const AnimalData* made = nullptr;
    // Where the cat that caused it stood.
    engine::Vec2 at;
    // The magnet's merges leave the mixing scale alone.
    bool byMagnet = false;
};

}  // namespace game
