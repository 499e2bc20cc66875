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

constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;  // reserved: one-shots never take it
constexpr int kEffectsGroup = 1;

int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

// SDL_mixer pulls in its decoders (a few dozen libraries, a few milliseconds of every launch),
// so it is loaded only when a sound device is asked for: silent runs never load it.
}  // namespace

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
};

namespace {

const Mixer* LoadMixer(std::string& error) {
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
        if (!complete) {
            SDL_UnloadObject(m.library);
            m = {};
        }
        return m;
    }();
    if (!mixer.library) error = SDL_GetError();
    return mixer.library ? &mixer : nullptr;
}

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
    std::string error;
    mix_ = LoadMixer(error);
    if (!mix_) {
        Log::Warning("Audio: no SDL_mixer (" + error + "), playing silently");
        return;
    }
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + SDL_GetError() + "), playing silently");
        return;
    }
    open_ = true;
    mix_->AllocateChannels(kChannels);
    mix_->ReserveChannels(1);
    mix_->GroupChannels(1, kChannels - 1, kEffectsGroup);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        mix_->HaltChannel(-1);
        for (auto& [key, cached] : cache_) mix_->FreeChunk(cached.chunk);
        cache_.clear();
        mix_->CloseAudio();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClipPtr& clip) {
    if (!open_ || !clip) return nullptr;
    auto it = cache_.find(clip.get());
    if (it != cache_.end()) {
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
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? mix_->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Warning("Audio: cannot prepare clip '" + clip->name + "' (" + SDL_GetError() + ")");
        return nullptr;
    }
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
        mix_->HaltChannel(kMusicChannel);
        return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    mix_->Volume(kMusicChannel, MixVolume(volume));
    mix_->PlayChannel(kMusicChannel, chunk, -1);
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (open_) mix_->Volume(kMusicChannel, MixVolume(volume));
}

void SdlAudioDevice::StopAll() {
    if (open_) mix_->HaltChannel(-1);
}

}  // namespace engine
