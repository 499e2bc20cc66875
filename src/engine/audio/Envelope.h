#pragma once
#include <algorithm>

namespace engine {

// Loudness over a note: attack, decay and release in seconds; sustain is the level held
// between decay and release. The release is part of the note's length.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    float At(float t, float length) const {
        if (t < 0 || t > length) return 0;
        float level;
        if (attack > 0 && t < attack) {
            level = t / attack;
        } else if (decay > 0 && t < attack + decay) {
            level = 1 - (1 - sustain) * (t - attack) / decay;
        } else {
            level = sustain;
        }
        float left = length - t;
        if (release > 0 && left < release) level *= left / release;
        return std::clamp(level, 0.f, 1.f);
    }
};

}  // namespace engine
