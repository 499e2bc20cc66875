/*
 * Makes sounds in code: Sweep renders a waveform into a float buffer, other functions mix, filter
 * or level such buffers, and ToClip converts the result to 16-bit mono. Tone and Noise are special
 * cases of Sweep. Mixed samples may exceed -1..1 until ToClip clips them, so Normalize belongs
 * before it.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

size_t SampleCount(float seconds) {
    // The negated test also sends NaN to 0.
    if (!(seconds > 0)) return 0;
    return static_cast<size_t>(std::lround(std::min(seconds, 3600.f) * ClipSynth::kSampleRate));
}

float WaveAt(ClipSynth::Wave wave, double phase, uint32_t& noise) {
    // Phase counts cycles and only its fraction matters. The triangle, for example, goes from -1
    // at 0 to 1 at 0.5 and back.
    double p = phase - std::floor(phase);
    switch (wave) {
        case ClipSynth::Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case ClipSynth::Wave::Square: return p < 0.5 ? 1.f : -1.f;
        case ClipSynth::Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case ClipSynth::Wave::Saw: return static_cast<float>(2 * p - 1);
        case ClipSynth::Wave::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.f - 1.f;
    }
    return 0;
}

}  // namespace

ClipSynth::Buffer ClipSynth::Tone(Wave wave, float hz, float seconds, const Envelope& env, float volume) {
    return Sweep(wave, hz, hz, seconds, env, volume);
}

ClipSynth::Buffer ClipSynth::Sweep(Wave wave, float fromHz, float toHz, float seconds, const Envelope& env,
                                   float volume, uint32_t seed) {
    const size_t n = SampleCount(seconds);
    Buffer out(n);
    // The xorshift steps in WaveAt turn zero into zero forever, so a zero seed is replaced.
    uint32_t noise = seed ? seed : 1;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // Reaches exactly 1 on the last sample; a lone sample would divide by zero.
        float f = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
        out[i] = WaveAt(wave, phase, noise) * env.At(t, seconds) * volume;
        // Adding up the phase keeps the wave continuous while the pitch changes.
        phase += (fromHz + (toHz - fromHz) * f) / kSampleRate;
    }
    return out;
}

ClipSynth::Buffer ClipSynth::Noise(float seconds, const Envelope& env, float volume, uint32_t seed) {
    return Sweep(Wave::Noise, 0, 0, seconds, env, volume, seed);
}

void ClipSynth::MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
    const size_t at = SampleCount(atSeconds);
    // Grows the target with silence, so a sound may start past its end.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void ClipSynth::LowPass(Buffer& buffer, float cutoffHz) {
    if (!(cutoffHz > 0)) return;
    const float rc = 1.f / static_cast<float>(kTwoPi * cutoffHz);
    const float dt = 1.f / kSampleRate;
    // The share of the way each output moves towards its input, between 0 and 1; a lower cutoff
    // makes it smaller and the sound duller.
    const float a = dt / (rc + dt);
    float y = 0;
    for (float& x : buffer) {
        y += a * (x - y);
        x = y;
    }
}

void ClipSynth::Normalize(Buffer& buffer, float peak) {
    float loudest = 0;
    for (float x : buffer) loudest = std::max(loudest, std::fabs(x));
    // Silence has no peak to scale by.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& x : buffer) x *= k;
}

// Twelve notes double the frequency: 69 gives 440, 81 gives 880.
float ClipSynth::NoteHz(int midiNote) { return 440.f * std::pow(2.f, static_cast<float>(midiNote - 69) / 12.f); }

AudioClipPtr ClipSynth::ToClip(std::string name, const Buffer& buffer) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSampleRate;
    clip->channels = 1;
    clip->samples.resize(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
        // Non-finite samples become silence, since they have no integer value to round to.
        float x = std::isfinite(buffer[i]) ? std::clamp(buffer[i], -1.f, 1.f) : 0.f;
        clip->samples[i] = static_cast<int16_t>(std::lround(x * 32767.f));
    }
    return clip;
}

}  // namespace engine
