/*
 * Computes the game's sound effects and its background music as 16-bit mono clips, with no
 * recorded samples. An effect starts as a silent float buffer; tones are added or samples computed
 * directly, some effects get an echo, short fades follow, and the result is scaled to a chosen
 * peak and converted. The music takes the same path but wraps notes and echo round the end of the
 * buffer, so it can loop, and skips the fades. Clips are rendered anew on each call; only the sine
 * table and the partial lists are shared. There are also clips with the same names but no rendered
 * sound.
 */
#include "game/art/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr double kRate = SoundSynth::SAMPLE_RATE;
constexpr double kTau = 2 * M_PI;

using Buffer = std::vector<float>;

// Note 69 is 440 Hz and 12 steps double the frequency, so note 81 gives 880 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A sine table keeps the long music render cheap.
struct SineTable {
    static constexpr int N = 4096;
    // The extra last entry repeats the start of the wave, so interpolating from entry 4095 can
    // read its neighbour without wrapping.
    std::array<float, N + 1> v{};
    SineTable() {
        for (int i = 0; i <= N; ++i) v[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTau * i / N));
    }
    // Phase as a 32-bit fraction of a turn: the fast path for long renders.
    float At(uint32_t phase) const {
        // The top 12 bits pick one of the 4096 entries and the low 20 bits are the fraction
        // between two. Phase 0x40000000 gives entry 1024, a quarter turn, where the sine is 1. The
        // shift and mask depend on N being 4096.
        uint32_t i = phase >> 20;
        float f = static_cast<float>(phase & 0xFFFFF) * (1.0f / 1048576.0f);
        return v[i] + (v[i + 1] - v[i]) * f;
    }
    float operator()(double phase) const {  // phase in turns
        // Keeps only the fraction of the turn, for negative phases too: -0.25 becomes 0.75, which
        // reads entry 3072.
        phase -= std::floor(phase);
        double x = phase * N;
        int i = static_cast<int>(x);
        float f = static_cast<float>(x - i);
        return v[static_cast<size_t>(i)] + (v[static_cast<size_t>(i) + 1] - v[static_cast<size_t>(i)]) * f;
    }
};
const SineTable& Sine() {
    static const SineTable t;
    return t;
}

// Deterministic noise.
struct Noise {
    // The seed is fixed, so each new Noise repeats the same sequence and a clip comes out the same
    // every time. The state must not be zero, because the shifts and xors would then return zero
    // for ever.
    uint32_t s = 0x9E3779B9u;
    float operator()() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

// Turns seconds into a sample count or index, rounding down; negative times become 0.
size_t At(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// Adds a note with partials (ratio, amplitude) and an attack / exponential decay envelope.
// With wrap set, samples past the end continue at the start (for loops).
void AddTone(Buffer& out, double start, double freq, double length, double amp, const std::vector<std::pair<double, double>>& partials,
             double attack, double decay, bool wrap = false, double vibrato = 0) {
    const SineTable& sine = Sine();
    // Times are in seconds. The note is added to what the buffer already holds, so overlapping
    // notes mix. decay is the time in which the level falls to 1/e, about 37 percent, while length
    // is where the note is cut.
    size_t n0 = At(start), n = At(length);
    std::vector<uint32_t> phase(partials.size(), 0u), step(partials.size(), 0u);
    // Partials above half the sample rate would alias; they are left silent.
    for (size_t k = 0; k < partials.size(); ++k) {
        double turns = freq * partials[k].first / kRate;
        // One turn is 2^32 steps, so 0.25 turns per sample becomes 2^30. A step of 0 holds the
        // phase at 0, where the sine is 0, and that silences the partial.
        step[k] = turns < 0.5 ? static_cast<uint32_t>(turns * 4294967296.0) : 0u;
    }
    // The decay runs as a per-sample factor: exp() per sample made the music slow to render.
    const double fall = std::exp(-1.0 / (decay * kRate));
    // held starts at 1, so the decay carries on from the top of the attack ramp without a jump.
    double env = 0, held = 1;
    // At least one sample, since the ramp divides by this number.
    const size_t attackSamples = std::max<size_t>(1, At(attack));
    for (size_t i = 0; i < n; ++i) {
        size_t idx = n0 + i;
        if (idx >= out.size()) {
            if (!wrap) break;
            idx %= out.size();
        }
        double t = static_cast<double>(i) / kRate;
        if (i < attackSamples) {
            env = static_cast<double>(i) / static_cast<double>(attackSamples);
        } else {
            held *= fall;
            env = held;
        }
        // A short fade at the very end avoids a click when a note is cut.
        double tail = length - t;
        // Over the last 20 ms the level is scaled down to zero; 10 ms before the end it is halved.
        double e = tail < 0.02 ? env * tail / 0.02 : env;
        // Vibrato at 5.5 Hz, growing to full depth over the first 0.3 s. A value of 0.006 bends
        // the pitch by up to 0.6 percent either way.
        double wobble = vibrato != 0 ? 1 + vibrato * sine(5.5 * t) * std::min(1.0, t / 0.3) : 1;
        double s = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            // Unsigned overflow is intended here: passing 2^32 simply begins the next turn.
            phase[k] += vibrato != 0 ? static_cast<uint32_t>(step[k] * wobble) : step[k];
            s += partials[k].second * sine.At(phase[k]);
        }
        out[idx] += static_cast<float>(amp * e * s);
    }
}

// A feedback echo; on a loop the echo of the end falls on the start.
void Echo(Buffer& b, double delaySeconds, float feedback, float mix, bool wrap) {
    size_t d = At(delaySeconds), n = b.size();
    // A delay of zero, or one as long as the buffer, leaves the sound unchanged.
    if (d == 0 || d >= n) return;
    Buffer wet(n, 0.f);
    // On a loop, the first samples need the echo of the end, which is still zero in the first
    // pass. Further passes recompute the wet signal from the previous one, so the repeats carry
    // across the seam.
    int passes = wrap ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (size_t i = 0; i < n; ++i) {
            float prev = i >= d ? wet[i - d] : (wrap ? wet[i + n - d] : 0.f);
            float dry = i >= d ? b[i - d] : (wrap ? b[i + n - d] : 0.f);
            wet[i] = dry + feedback * prev;
        }
    // Mixed in only after the wet signal is finished, because the loop above must read the dry
    // sound. With feedback 0.25 and mix 0.3, a click of 1 returns as 0.3 and then as 0.075.
    for (size_t i = 0; i < n; ++i) b[i] += mix * wet[i];
}

// Very short fades so no effect starts or stops with a click.
void Fade(Buffer& b) {
    // 2 ms in and 30 ms out, limited to the buffer length. The first and last samples become
    // exactly 0.
    size_t in = std::min(b.size(), At(0.002)), out = std::min(b.size(), At(0.03));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

engine::AudioClipPtr ToClip(const Buffer& b, std::string name, float peak) {
    float max = 0;
    for (float v : b) max = std::max(max, std::abs(v));
    // Scales the loudest sample to peak: with a maximum of 1.4 and a peak of 0.7 the gain is 0.5.
    // The amplitudes used by the effects therefore only matter relative to each other. A silent
    // buffer gets gain 0 instead of a division by zero.
    float gain = max > 0 ? peak / max : 0;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = SoundSynth::SAMPLE_RATE;
    clip->channels = 1;
    clip->samples.resize(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(std::lround(std::clamp(b[i] * gain, -1.f, 1.f) * 32767.f));
    return clip;
}

// Pairs of frequency ratio and amplitude. The ratios 2.76 and 5.4 are not whole multiples of the
// base, which gives the metallic ring; the two lists below use whole multiples only.
const std::vector<std::pair<double, double>> kBell = {{1, 1}, {2.0, 0.35}, {2.76, 0.3}, {5.4, 0.12}};
const std::vector<std::pair<double, double>> kSoft = {{1, 1}, {2, 0.2}, {3, 0.06}};
const std::vector<std::pair<double, double>> kBrass = {{1, 1}, {2, 0.6}, {3, 0.45}, {4, 0.3}, {5, 0.2}, {6, 0.12}, {7, 0.07}};

engine::AudioClipPtr Meow() {
    Buffer b(At(0.6), 0.f);
    const SineTable& sine = Sine();
    double phase = 0;
    std::vector<double> hp(12, 0.0);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / 0.6;
        // The pitch rises from 520 to 780 Hz in the first 30 percent, then falls to 430 Hz. At u =
        // 0.65 it is halfway down, at 605 Hz.
        double f0 = u < 0.3 ? 520 + (780 - 520) * (u / 0.3) : 780 - (780 - 430) * ((u - 0.3) / 0.7);
        // The mouth opens then closes: "mi-a-ow".
        double open = std::sin(M_PI * std::min(1.0, u * 1.2));
        double f1 = 400 + 500 * open, f2 = 2000 - 900 * u;
        // The phase is summed up sample by sample because the pitch keeps changing; this keeps the
        // wave continuous.
        phase += f0 / kRate;
        double s = 0;
        for (size_t h = 1; h <= hp.size(); ++h) {
            double fh = f0 * static_cast<double>(h);
            // Harmonics close to the two resonances f1 and f2 are louder, and 0.05 keeps the
            // others faintly present. At the start f2 is 2000 Hz, so the fourth harmonic, 2080 Hz,
            // gets about 0.63.
            double a = std::exp(-std::pow((fh - f1) / 260, 2)) + 0.6 * std::exp(-std::pow((fh - f2) / 400, 2)) + 0.05;
            s += a / static_cast<double>(h) * sine(phase * static_cast<double>(h));
        }
        double env = std::min(1.0, t / 0.04) * std::min(1.0, (0.6 - t) / 0.15);
        b[i] = static_cast<float>(s * env);
    }
    Fade(b);
    return ToClip(b, "meow", 0.7f);
}

engine::AudioClipPtr Merge() {
    Buffer b(At(1.0), 0.f);
    AddTone(b, 0.0, Midi(88), 0.9, 0.6, kBell, 0.004, 0.28);
    // Seven semitones above the first bell and 90 ms later. It ends at 0.99 s, just inside the
    // buffer.
    AddTone(b, 0.09, Midi(95), 0.9, 0.55, kBell, 0.004, 0.35);
    AddTone(b, 0.0, Midi(76), 0.5, 0.25, kSoft, 0.01, 0.15);
    Echo(b, 0.11, 0.25f, 0.3f, false);
    Fade(b);
    return ToClip(b, "merge", 0.75f);
}

engine::AudioClipPtr OpenBox() {
    Buffer b(At(0.4), 0.f);
    const SineTable& sine = Sine();
    Noise noise;
    double phase = 0;
    float lp = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch drops quickly from 900 Hz towards 180 Hz; after 25 ms it is about 445 Hz.
        double f = 180 + 720 * std::exp(-t / 0.025);
        phase += f / kRate;
        double body = sine(phase) * std::exp(-t / 0.07) * std::min(1.0, t / 0.003);
        // A simple low-pass: each sample moves 15 percent of the way to the new noise value, which
        // dulls the hiss.
        lp += 0.15f * (noise() - lp);
        double puff = lp * std::exp(-t / 0.02) * 1.5;
        b[i] = static_cast<float>(body + puff);
    }
    // The loop above assigns its samples, so added tones have to come after it.
    AddTone(b, 0.05, Midi(96), 0.3, 0.18, kBell, 0.002, 0.08);
    AddTone(b, 0.09, Midi(100), 0.3, 0.12, kBell, 0.002, 0.08);
    Fade(b);
    return ToClip(b, "open_box", 0.7f);
}

engine::AudioClipPtr Whoosh() {
    Buffer b(At(0.38), 0.f);
    Noise noise;
    // A state-variable band-pass sweeping upwards.
    double low = 0, band = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate, u = t / 0.38;
        // The centre frequency climbs from 350 to 2950 Hz, slowly at first: halfway through it has
        // only reached 1000 Hz.
        double fc = 350 + 2600 * u * u;
        double f = 2 * std::sin(M_PI * fc / kRate), q = 0.35;
        // The order matters: high uses low and band from the previous sample, then band is
        // updated, and low takes the new band. A smaller q gives a narrower, more ringing band.
        double high = noise() - low - q * band;
        band += f * high;
        low += f * band;
        double env = std::sin(M_PI * std::min(1.0, u)) * (1 - 0.4 * u);
        b[i] = static_cast<float>(band * env);
    }
    AddTone(b, 0.0, Midi(84), 0.08, 0.08, kSoft, 0.001, 0.02);
    Fade(b);
    return ToClip(b, "whoosh", 0.6f);
}

engine::AudioClipPtr LevelUp() {
    Buffer b(At(1.2), 0.f);
    const std::vector<std::pair<double, double>> tone = {{1, 1}, {3, 0.22}, {5, 0.08}, {2, 0.15}};
    const double notes[] = {72, 76, 79, 84};
    // Three short notes 90 ms apart lead to a long one with vibrato. That one would last until
    // 1.27 s but is cut by the buffer end at 1.2 s, so Fade() has to smooth its end.
    for (int i = 0; i < 4; ++i)
        AddTone(b, i * 0.09, Midi(notes[i]), i == 3 ? 1.0 : 0.3, i == 3 ? 0.6 : 0.45, tone, 0.006, i == 3 ? 0.4 : 0.12,
                false, i == 3 ? 0.006 : 0);
    AddTone(b, 0.27, Midi(91), 0.8, 0.18, kBell, 0.003, 0.25);
    Echo(b, 0.13, 0.25f, 0.25f, false);
    Fade(b);
    return ToClip(b, "level_up", 0.75f);
}

engine::AudioClipPtr NewCat() {
    Buffer b(At(1.8), 0.f);
    AddTone(b, 0.00, Midi(67), 0.16, 0.35, kBrass, 0.02, 0.2);
    AddTone(b, 0.16, Midi(67), 0.16, 0.35, kBrass, 0.02, 0.2);
    AddTone(b, 0.32, Midi(72), 0.22, 0.4, kBrass, 0.02, 0.25);
    // The final chord: four notes at once, with a low one beneath, after three single notes
    // leading up to it.
    for (double n : {72.0, 76.0, 79.0, 84.0}) AddTone(b, 0.56, Midi(n), 1.2, 0.26, kBrass, 0.03, 0.5, false, 0.004);
    AddTone(b, 0.56, Midi(48), 1.2, 0.3, kSoft, 0.02, 0.5);
    // i % 3 runs through notes 96, 100 and 104 twice.
    for (int i = 0; i < 6; ++i) AddTone(b, 0.6 + i * 0.07, Midi(96 + (i % 3) * 4), 0.3, 0.08, kBell, 0.002, 0.1);
    Echo(b, 0.15, 0.25f, 0.25f, false);
    Fade(b);
    return ToClip(b, "new_cat", 0.8f);
}

engine::AudioClipPtr Achievement() {
    Buffer b(At(1.5), 0.f);
    const double notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) AddTone(b, i * 0.06, Midi(notes[i]), 1.0, 0.4, kBell, 0.003, 0.3 + i * 0.05);
    Noise rnd;
    for (int i = 0; i < 10; ++i) {
        // Picks an even note from 100 upwards: a noise value of 0 gives 100 + 4 * 2 = 108. The
        // fixed seed makes the sparkle identical in every render.
        double when = 0.3 + i * 0.08, n = 100 + std::floor((rnd() + 1) * 4) * 2;
        AddTone(b, when, Midi(n), 0.25, 0.07, kBell, 0.002, 0.06);
    }
    Echo(b, 0.12, 0.3f, 0.3f, false);
    Fade(b);
    return ToClip(b, "achievement", 0.75f);
}

engine::AudioClipPtr MakeMusic() {
    const double beat = 60.0 / 96.0, bar = beat * 4;
    // At 96 beats a minute a beat is 0.625 s and a bar 2.5 s. The length is rounded to whole bars,
    // so the loop seam falls on a bar line.
    const int bars = static_cast<int>(std::lround(SoundSynth::MUSIC_SECONDS / bar));
    Buffer b(At(bars * bar), 0.f);
    // Chords as MIDI notes, one per bar: I vi IV V, I iii IV V, vi IV I V, IV V I I.
    const std::array<std::array<int, 4>, 16> chords = {{{48, 55, 60, 64}, {45, 57, 60, 64}, {41, 57, 60, 65}, {43, 55, 59, 62},
                                                        {48, 55, 60, 64}, {40, 55, 59, 64}, {41, 57, 60, 65}, {43, 55, 59, 62},
                                                        {45, 57, 60, 64}, {41, 57, 60, 65}, {48, 55, 60, 64}, {43, 55, 59, 62},
                                                        {41, 57, 60, 65}, {43, 55, 59, 62}, {48, 55, 60, 64}, {48, 55, 60, 64}}};
    // The partial at 1.003 is slightly out of tune with the base and makes the pad swell slowly:
    // at 440 Hz about 1.3 times a second.
    const std::vector<std::pair<double, double>> pad = {{1, 1}, {2, 0.12}, {1.003, 0.6}};
    const std::vector<std::pair<double, double>> pluck = {{1, 1}, {2, 0.3}, {4, 0.05}};
    for (int i = 0; i < bars; ++i) {
        const auto& c = chords[static_cast<size_t>(i % 16)];
        double t0 = i * bar;
        // The three upper chord notes ring 0.8 s into the next bar, hiding the slow attack of the
        // next chord. In the last bar they wrap onto the start.
        for (size_t k = 1; k < 4; ++k) AddTone(b, t0, Midi(c[k]), bar + 0.8, 0.08, pad, 0.5, 2.2, true);
        // The chord's lowest note, an octave down, on the first beat and again more quietly on the
        // third.
        AddTone(b, t0, Midi(c[0] - 12), beat * 2, 0.22, kSoft, 0.01, 0.6, true);
        AddTone(b, t0 + beat * 2, Midi(c[0] - 12), beat * 2, 0.16, kSoft, 0.01, 0.6, true);
        // Gentle broken chord on the off-beats.
        const int order[] = {1, 2, 3, 2};
        for (int q = 0; q < 4; ++q)
            AddTone(b, t0 + q * beat + beat / 2, Midi(c[static_cast<size_t>(order[q])] + 12), beat, 0.045, pluck, 0.005, 0.18, true);
    }
    // Melody in the major pentatonic: (bar, beat, length in beats, note).
    struct Note {
        double bar, beat, len;
        int note;
    };
    const std::vector<Note> melody = {
        {0, 0, 1.5, 76}, {0, 1.5, 0.5, 74}, {0, 2, 2, 72},   {1, 0, 1, 72},   {1, 1, 1, 76},   {1, 2, 2, 81},
        {2, 0, 1.5, 79}, {2, 1.5, 0.5, 77}, {2, 2, 2, 76},   {3, 0, 2, 74},   {3, 2, 2, 79},   {4, 0, 1.5, 76},
        {4, 1.5, 0.5, 79}, {4, 2, 2, 84},   {5, 0, 2, 83},   {5, 2, 2, 79},   {6, 0, 1, 81},   {6, 1, 1, 79},
        {6, 2, 2, 76},   {7, 0, 3, 74},     {8, 0, 1.5, 72}, {8, 1.5, 0.5, 74}, {8, 2, 2, 76}, {9, 0, 2, 77},
        {9, 2, 2, 81},   {10, 0, 1.5, 79},  {10, 1.5, 0.5, 76}, {10, 2, 2, 72}, {11, 0, 3, 74}, {12, 0, 1, 77},
        {12, 1, 1, 76},  {12, 2, 2, 74},    {13, 0, 2, 71},  {13, 2, 2, 74},  {14, 0, 4, 72},  {15, 2, 1, 67},
        {15, 3, 1, 71},
    };
    // An entry such as {1, 2, 2, 81} starts at 2.5 + 1.25 = 3.75 s and lasts 1.25 + 0.6 s. Notes
    // in bars beyond the length are skipped; past 16 bars the chords would repeat but the melody
    // would not.
    for (const Note& n : melody)
        if (n.bar < bars)
            AddTone(b, n.bar * bar + n.beat * beat, Midi(n.note), n.len * beat + 0.6, 0.14, kBell, 0.01, 0.55, true, 0.003);
    // The echo wraps as the notes do. No Fade() follows, because it would leave an audible dip at
    // the loop seam.
    Echo(b, beat * 0.75, 0.3f, 0.25f, true);
    return ToClip(b, "music", 0.5f);
}

}  // namespace

// The index is the effect's identity, and NamedSilence() lists its names in the same order. An
// unknown index yields a clip called "none", not null.
engine::AudioClipPtr SoundSynth::Sound(int index) {
    switch (index) {
        case 0: return Meow();
        case 1: return Merge();
        case 2: return OpenBox();
        case 3: return Whoosh();
        case 4: return LevelUp();
        case 5: return NewCat();
        case 6: return Achievement();
        default: {
            auto empty = std::make_shared<engine::AudioClip>();
            empty->name = "none";
            return empty;
        }
    }
}

std::vector<engine::AudioClipPtr> SoundSynth::Sounds() {
    std::vector<engine::AudioClipPtr> all;
    for (int i = 0; i < SOUND_COUNT; ++i) all.push_back(Sound(i));
    return all;
}

engine::AudioClipPtr SoundSynth::Music() { return MakeMusic(); }

namespace {

// Sets the name and rate but adds no samples, so it costs no rendering.
engine::AudioClipPtr Silence(const char* name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = SoundSynth::SAMPLE_RATE;
    return clip;
}

}  // namespace

std::vector<engine::AudioClipPtr> SoundSynth::NamedSilence() {
    // Keep these names and their order in step with Sound() and the names given to ToClip().
    static const char* const names[SOUND_COUNT] = {"meow", "merge", "open_box", "whoosh", "level_up", "new_cat", "achievement"};
    std::vector<engine::AudioClipPtr> all;
    for (const char* n : names) all.push_back(Silence(n));
    return all;
}

engine::AudioClipPtr SoundSynth::MusicSilence() { return Silence("music"); }

}  // namespace game
