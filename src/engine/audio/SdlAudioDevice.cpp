#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Channel 0 holds music and 1 to 15 hold effects, so 15 shots can overlap before a new one
// replaces the oldest.
constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: one-shots never take it
constexpr int kEffectsGroup = 1;

// Maps 0..1 to SDL's 0..128, rounded to nearest: 0.7 gives 89.6 + 0.5, cut to 90. A negative value
// must not get through, since Mix_Volume takes -1 as a query.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

// SDL_mixer pulls in its decoders (a few dozen libraries, a few milliseconds of every launch),
// so it is loaded only when a sound device is asked for: silent runs never load it.
}  // namespace

// Each pointer takes its type from the SDL_mixer header, so the compiler checks the calls without
// a link-time reference to the library. In the mixer LoadMixer returns, every pointer is set.
struct Mixer {
    void* library = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_GroupChannels) GroupChannels = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_HookMusic) HookMusic = nullptr;
};

namespace {

const Mixer* LoadMixer(std::string& error) {
    // The first call does the loading and the result is kept for the process, a failure included,
    // so later devices neither reload nor retry.
    static const Mixer mixer = [] {
        Mixer m;
        for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"})
            if ((m.library = SDL_LoadObject(name))) break;
        if (!m.library) return m;
        bool complete = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(m.library, name));
            complete = complete && fn;
        };
        get(m.OpenAudio, "Mix_OpenAudio");
        get(m.CloseAudio, "Mix_CloseAudio");
        get(m.AllocateChannels, "Mix_AllocateChannels");
        get(m.ReserveChannels, "Mix_ReserveChannels");
        get(m.GroupChannels, "Mix_GroupChannels");
        get(m.GroupAvailable, "Mix_GroupAvailable");
        get(m.GroupOldest, "Mix_GroupOldest");
        get(m.HaltChannel, "Mix_HaltChannel");
        get(m.FreeChunk, "Mix_FreeChunk");
        get(m.LoadWAV_RW, "Mix_LoadWAV_RW");
        get(m.Volume, "Mix_Volume");
        get(m.PlayChannel, "Mix_PlayChannel");
        get(m.QuerySpec, "Mix_QuerySpec");
        get(m.HookMusic, "Mix_HookMusic");
        // One missing function rejects the whole library, so callers need no null check per
        // function.
        if (!complete) {
            SDL_UnloadObject(m.library);
            m = {};
        }
        return m;
    }();
    if (!mixer.library) error = SDL_GetError();
    return mixer.library ? &mixer : nullptr;
}

// Low byte first, as WAV requires whatever the host's byte order: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A clip as an in-memory WAV file, so SDL_mixer converts it to the device format itself.
std::vector<uint8_t> ToWav(const AudioClip& clip) {
    // Integer division drops a trailing partial frame: 5 samples in stereo give 2 frames and 8
    // data bytes. Chunk has ruled out zero channels before this divides.
    const size_t frames = clip.samples.size() / static_cast<size_t>(clip.channels);
    const auto dataBytes = static_cast<uint32_t>(frames * static_cast<size_t>(clip.channels) * 2);
    const auto channels = static_cast<uint32_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (size_t i = 0; i < frames * static_cast<size_t>(clip.channels); ++i) Put16(out, static_cast<uint16_t>(clip.samples[i]));
    return out;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "), playing silently");
        return;
    }
    sdlAudio_ = true;
    // A machine without a sound device is told by SDL alone: SDL_mixer and its decoders stay
    // unloaded there.
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    // This only asks whether a device opens at all, so any format will do. It is closed again
    // before SDL_mixer opens its own.
    SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (probe == 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + SDL_GetError() + "), playing silently");
        return;
    }
    SDL_CloseAudioDevice(probe);
    std::string error;
    mix_ = LoadMixer(error);
    if (!mix_) {
        Log::Warning("Audio: no SDL_mixer (" + error + "), playing silently");
        return;
    }
    // mix_ stays set if this fails, so the other methods go by open_ rather than mix_.
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + SDL_GetError() + "), playing silently");
        return;
    }
    open_ = true;
    mix_->AllocateChannels(kChannels);
    mix_->ReserveChannels(1);
    mix_->GroupChannels(1, kChannels - 1, kEffectsGroup);
    Uint16 format = 0;
    // The device may differ from what was asked for, so its real rate, format and channels are
    // read back. music_ is filled in before the hook is set, because the audio thread may call
    // MixMusic at once.
    if (mix_->QuerySpec(&rate_, &format, &channels_) != 0) {
        deviceS16_ = format == AUDIO_S16SYS;
        music_.channels = channels_;
        music_.block.resize(static_cast<size_t>(std::max(channels_, 1)) * 1024);
        mix_->HookMusic(&SdlAudioDevice::MixMusic, &music_);
        hooked_ = true;
    }
}

// On the audio thread, into silence, before the channels are mixed on top: what the music
// channel would add, from the clip itself.
void SdlAudioDevice::MixMusic(void* data, uint8_t* out, int bytes) {
    auto* m = static_cast<MusicStream*>(data);
    std::lock_guard lock(m->mutex);
    if (!m->clip || m->channels < 1) return;  // muted music still moves on, as a channel does
    const std::vector<int16_t>& samples = m->clip->samples;
    const bool mono = m->clip->channels == 1;
    const size_t perFrame = static_cast<size_t>(m->channels);
    const size_t framesPerBlock = m->block.size() / perFrame;
    size_t frames = static_cast<size_t>(bytes) / (perFrame * sizeof(int16_t));
    long long mixed = 0;
    while (frames > 0) {
        size_t n = std::min(frames, framesPerBlock);
        for (size_t f = 0; f < n; ++f) {
            // Wraps when a whole frame no longer fits: a stereo clip of 5 samples plays from 0 and
            // 2, then 4 + 2 > 5 starts it over. Streams requires at least one frame, so the read
            // after a wrap stays in range.
            if (m->next + (mono ? 1 : perFrame) > samples.size()) m->next = 0;  // the loop starts again
            for (size_t c = 0; c < perFrame; ++c) m->block[f * perFrame + c] = samples[m->next + (mono ? 0 : c)];
            m->next += mono ? 1 : perFrame;
        }
        auto size = static_cast<Uint32>(n * perFrame * sizeof(int16_t));
        // At volume 0 only the mixing is skipped; the position and the count still advance, so
        // unmuting picks the music up where it would have been.
        if (m->volume > 0) SDL_MixAudioFormat(out, reinterpret_cast<const Uint8*>(m->block.data()), AUDIO_S16SYS, size, m->volume);
        out += size;
        frames -= n;
        mixed += static_cast<long long>(n);
    }
    m->mixed += mixed;
}

// Mono clips go to both sides of a stereo device, as SDL's conversion does; any other
// difference of rate or layout goes through a converted chunk.
bool SdlAudioDevice::Streams(const AudioClip& clip) const {
    return hooked_ && deviceS16_ && clip.sampleRate == rate_ &&
           ((clip.channels == 1 && channels_ == 2) || clip.channels == channels_) &&
           clip.samples.size() >= static_cast<size_t>(clip.channels);
}

void SdlAudioDevice::SetStream(AudioClipPtr clip, int volume) {
    AudioClipPtr old;
    {
        std::lock_guard lock(music_.mutex);
        old = std::move(music_.clip);
        music_.clip = std::move(clip);
        music_.next = 0;
        music_.volume = volume;
    }
    // "old" is freed here, outside the audio thread's lock.
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        // The hook goes first so that the audio thread stops using music_ before it is destroyed.
        // Chunks are freed while the mixer is still open, and SDL's audio is shut down last.
        if (hooked_) mix_->HookMusic(nullptr, nullptr);
        mix_->HaltChannel(-1);
        for (auto& [key, cached] : cache_) mix_->FreeChunk(cached.chunk);
        cache_.clear();
        mix_->CloseAudio();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::SetPaused(bool paused) {
    AudioDevice::SetPaused(paused);
    // SDL_mixer plays through SDL's first audio device; pausing it stops the mixing thread's work.
    if (open_) SDL_PauseAudio(paused ? 1 : 0);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClipPtr& clip) {
    if (!open_ || !clip) return nullptr;
    auto it = cache_.find(clip.get());
    if (it != cache_.end()) {
        // An address alone does not identify a clip; the weak pointer must still lead to this one.
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // The old clip is gone and a new one took its address.
        Release(it->second.chunk);
        cache_.erase(it);
    }
    // Forget chunks of clips nobody holds any more.
    for (auto i = cache_.begin(); i != cache_.end();) {
        if (i->second.clip.expired()) {
            Release(i->second.chunk);
            i = cache_.erase(i);
        } else {
            ++i;
        }
    }
    if (clip->channels < 1 || clip->channels > 8 || clip->sampleRate < 1000 || clip->sampleRate > 192000 ||
        clip->samples.size() < static_cast<size_t>(clip->channels)) {
        Log::Warning("Audio: clip '" + clip->name + "' has no playable sound");
        return nullptr;
    }
    std::vector<uint8_t> wav = ToWav(*clip);
    // The stream reads wav without owning it, which suffices because the load finishes before wav
    // goes out of scope. The 1 makes the loader close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? mix_->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Warning("Audio: cannot prepare clip '" + clip->name + "' (" + SDL_GetError() + ")");
        return nullptr;
    }
    // The entry holds the clip weakly, so caching does not keep it in memory; the sweep above
    // frees the chunk on a later miss.
    cache_[clip.get()] = {clip, chunk};
    return chunk;
}

void SdlAudioDevice::Release(Mix_Chunk* chunk) {
    // SDL_mixer halts the channels still playing it.
    if (chunk) mix_->FreeChunk(chunk);
}

void SdlAudioDevice::PlayEffect(const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    ++effectsPlayed_;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = mix_->GroupAvailable(kEffectsGroup);
    if (channel < 0) channel = mix_->GroupOldest(kEffectsGroup);
    if (channel < 0) return;
    mix_->Volume(channel, MixVolume(volume));
    mix_->PlayChannel(channel, chunk, 0);
}

void SdlAudioDevice::PlayMusic(const AudioClipPtr& clip, float volume) {
    if (!open_) return;
    if (!clip) {
        SetStream(nullptr, 0);
        mix_->HaltChannel(kMusicChannel);
        return;
    }
    // The channel is halted before the stream starts, and the chunk path below clears the stream
    // first, so the two paths never sound together.
    if (Streams(*clip)) {
        mix_->HaltChannel(kMusicChannel);
        SetStream(clip, MixVolume(volume));
        return;
    }
    SetStream(nullptr, 0);
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    mix_->Volume(kMusicChannel, MixVolume(volume));
    mix_->PlayChannel(kMusicChannel, chunk, -1);
}

// Both paths get the volume, whichever is carrying the music.
void SdlAudioDevice::SetMusicVolume(float volume) {
    if (!open_) return;
    mix_->Volume(kMusicChannel, MixVolume(volume));
    std::lock_guard lock(music_.mutex);
    music_.volume = MixVolume(volume);
}

void SdlAudioDevice::StopAll() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    SetStream(nullptr, 0);
}

}  // namespace engine
