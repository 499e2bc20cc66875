#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// Synthesises the game's sound effects and its music loop in code: 16-bit mono PCM at
// 44100 Hz, the same samples on every run.
class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;
    // The effects, in the order of the game's sound list: meow, merge, box, room button,
    // level up, new cat, achievement.
    static constexpr int SOUND_COUNT = 7;

    // One effect by its place in the sound list; any other index gives an empty clip.
    static engine::AudioClipPtr Sound(int index);
    static std::vector<engine::AudioClipPtr> Sounds();
    // The effects with their names and no samples, for a device nobody hears.
    static std::vector<engine::AudioClipPtr> NamedSilence();
    static engine::AudioClipPtr MusicSilence();
    // A calm 40-second loop whose end runs straight into its start.
    static engine::AudioClipPtr Music();
    static constexpr float MUSIC_SECONDS = 40.f;
};

}  // namespace game
