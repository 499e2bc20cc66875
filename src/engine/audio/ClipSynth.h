#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"

namespace engine {

// Sound made in code: mono float buffers at kSampleRate, shaped and mixed, then turned into a
// clip. Deterministic: the same calls give the same samples.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    using Buffer = std::vector<float>;

    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    static Buffer Tone(Wave wave, float hz, float seconds, const Envelope& env = {}, float volume = 1);
    // Pitch moves linearly from fromHz to toHz over the note.
    static Buffer Sweep(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env = {},
                        float volume = 1, uint32_t seed = 1);
    static Buffer Noise(float seconds, const Envelope& env = {}, float volume = 1, uint32_t seed = 1);
    // Adds src into dst starting at atSeconds, growing dst as needed.
    static void MixInto(Buffer& dst, const Buffer& src, float atSeconds = 0, float gain = 1);
    // One-pole low-pass: softens noise into a puff or a whoosh.
    static void LowPass(Buffer& buffer, float cutoffHz);
    // Scales so the loudest sample reaches peak; silence stays silence.
    static void Normalize(Buffer& buffer, float peak = 0.9f);
    // Frequency of a MIDI note (69 = A4 = 440 Hz).
    static float NoteHz(int midiNote);
    // 16-bit clip; samples beyond [-1, 1] are clipped.
    static AudioClipPtr ToClip(std::string name, const Buffer& buffer);
};

}  // namespace engine
