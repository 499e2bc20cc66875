/*
 * Generates tones, sweeps and noise and checks them by measurement: sample counts, peaks and zero
 * crossings, which stand in for pitch. Most helpers work on float buffers at 44100 samples per
 * second; ToClip turns the result into 16-bit samples.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipSynth.h"

using namespace engine;
using Wave = ClipSynth::Wave;

namespace {

// Zero counts as positive, so {-1, 0, 1} gives one crossing, not two. Buffers with fewer than two
// samples give 0.
int ZeroCrossings(const ClipSynth::Buffer& b) {
    int n = 0;
    for (size_t i = 1; i < b.size(); ++i)
        if ((b[i - 1] < 0) != (b[i] < 0)) ++n;
    return n;
}

TEST(ClipSynthTest, TonesHaveTheirLengthPitchAndEnvelope) {
    Envelope env{0.01f, 0.0f, 1.0f, 0.01f};
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        SCOPED_TRACE(static_cast<int>(w));
        auto b = ClipSynth::Tone(w, 441, 0.5f, env, 0.8f);
        ASSERT_EQ(b.size(), 22050u);
        EXPECT_NEAR(ZeroCrossings(b), 441, 3);  // two per period over half a second
        EXPECT_EQ(b.front(), 0);                // attack starts from silence
        EXPECT_NEAR(b.back(), 0, 0.01f);        // release ends in silence
        float peak = 0;
        for (float x : b) peak = std::max(peak, std::fabs(x));
        EXPECT_LE(peak, 0.8f + 1e-6f);
    }
    auto up = ClipSynth::Sweep(Wave::Sine, 200, 800, 1);
    EXPECT_NEAR(ZeroCrossings(up), 1000, 4);  // mean pitch 500 Hz
}

TEST(ClipSynthTest, NoiseIsDeterministicPerSeed) {
    auto a = ClipSynth::Noise(0.1f, {}, 1, 7);
    auto b = ClipSynth::Noise(0.1f, {}, 1, 7);
    auto c = ClipSynth::Noise(0.1f, {}, 1, 8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // LowPass works in place, so it gets a copy and the original stays for comparison.
    auto soft = a;
    ClipSynth::LowPass(soft, 500);
    EXPECT_LT(ZeroCrossings(soft), ZeroCrossings(a) / 4);
}

TEST(ClipSynthTest, MixNormalizeAndClipConversion) {
    ClipSynth::Buffer mix;
    ClipSynth::MixInto(mix, ClipSynth::Buffer(100, 0.5f));
    // Starts 50 samples in with gain 2, so the mix grows to 150. Sample 10 has only the first
    // buffer, 60 has 0.5 + 0.25 * 2, and 120 only the second.
    ClipSynth::MixInto(mix, ClipSynth::Buffer(100, 0.25f), 50.f / ClipSynth::kSampleRate, 2);
    ASSERT_EQ(mix.size(), 150u);
    EXPECT_FLOAT_EQ(mix[10], 0.5f);
    EXPECT_FLOAT_EQ(mix[60], 1.0f);
    EXPECT_FLOAT_EQ(mix[120], 0.5f);

    ClipSynth::Buffer loud{0.1f, -2.0f, 3.0f, NAN};
    auto clip = ClipSynth::ToClip("loud", loud);
    // 0.1 * 32767 = 3276.7 rounds to 3277, values out of range are clamped to ±32767, and NaN
    // becomes 0.
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{3277, -32767, 32767, 0}));
    EXPECT_EQ(clip->name, "loud");
    EXPECT_NEAR(clip->durationSeconds(), 4.f / 44100, 1e-9);

    ClipSynth::Normalize(loud, 0.9f);
    // The peak 3.0 is scaled to 0.9 although the buffer holds a NaN.
    EXPECT_FLOAT_EQ(loud[2], 0.9f);
    ClipSynth::Buffer quiet(10, 0.f);
    // Silence has no peak to scale by and must stay 0.
    ClipSynth::Normalize(quiet);
    EXPECT_EQ(quiet[0], 0);
    EXPECT_FLOAT_EQ(ClipSynth::NoteHz(69), 440);
    // Twelve semitones up doubles the frequency.
    EXPECT_FLOAT_EQ(ClipSynth::NoteHz(81), 880);
}

}  // namespace
