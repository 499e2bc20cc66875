#include <gtest/gtest.h>

#include <cmath>

#include "game/art/SoundSynth.h"

namespace {

using game::SoundSynth;

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

int Peak(const std::vector<int16_t>& s) {
    int m = 0;
    for (int16_t v : s) m = std::max(m, std::abs(static_cast<int>(v)));
    return m;
}

TEST(SoundSynth, EffectsAreAudibleShortAndClean) {
    auto sounds = SoundSynth::Sounds();
    ASSERT_EQ(sounds.size(), static_cast<size_t>(SoundSynth::SOUND_COUNT));
    for (const auto& clip : sounds) {
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GE(clip->durationSeconds(), 0.2f);
        EXPECT_LE(clip->durationSeconds(), 2.5f);
        EXPECT_GT(Rms(clip->samples, 0, clip->samples.size()), 1000);
        // Loud but never at the rail, so nothing clips.
        EXPECT_GT(Peak(clip->samples), 16000);
        EXPECT_LT(Peak(clip->samples), 32000);
        // No click at either end.
        EXPECT_LT(std::abs(clip->samples.front()), 800);
        EXPECT_LT(std::abs(clip->samples.back()), 800);
    }
}

TEST(SoundSynth, SilentStandInsCarryTheEffectsNames) {
    auto real = SoundSynth::Sounds(), silent = SoundSynth::NamedSilence();
    ASSERT_EQ(silent.size(), real.size());
    for (size_t i = 0; i < real.size(); ++i) {
        EXPECT_EQ(silent[i]->name, real[i]->name);
        EXPECT_TRUE(silent[i]->samples.empty());
    }
    EXPECT_EQ(SoundSynth::MusicSilence()->name, SoundSynth::Music()->name);
}

TEST(SoundSynth, EffectsDifferAndRepeatExactly) {
    auto a = SoundSynth::Sounds(), b = SoundSynth::Sounds();
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->samples, b[i]->samples) << a[i]->name;
        for (size_t j = i + 1; j < a.size(); ++j) EXPECT_NE(a[i]->samples, a[j]->samples) << a[i]->name << " " << a[j]->name;
    }
}

TEST(SoundSynth, UnknownIndexGivesAnEmptyClip) {
    for (int bad : {-1, 7, 1000}) {
        auto clip = SoundSynth::Sound(bad);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->samples.empty());
        EXPECT_EQ(clip->durationSeconds(), 0.f);
    }
}

TEST(SoundSynth, MusicLoopsSeamlessly) {
    auto music = SoundSynth::Music();
    const auto& s = music->samples;
    EXPECT_NEAR(music->durationSeconds(), SoundSynth::MUSIC_SECONDS, 1.0f);
    EXPECT_LT(Peak(s), 20000);  // calmer than the effects
    // Music all the way through: no silent stretch of a second anywhere.
    for (size_t from = 0; from + 44100 <= s.size(); from += 44100) EXPECT_GT(Rms(s, from, from + 44100), 300) << from;
    // The jump from the last sample to the first is no bigger than the signal's usual step.
    double step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(static_cast<double>(s[i]) - s[i - 1]));
    double seam = std::abs(static_cast<double>(s.front()) - s.back());
    EXPECT_LE(seam, step);
    EXPECT_LT(seam, 2000);
    // Tails run on into the start instead of fading out before the seam.
    EXPECT_GT(Rms(s, s.size() - 4410, s.size()), 300);
}

}  // namespace
