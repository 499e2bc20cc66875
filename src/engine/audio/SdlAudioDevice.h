#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

struct Mixer;

// The sound server on SDL_mixer: one reserved channel loops the music, the others take
// overlapping one-shots (the oldest shot gives way when all are busy). Clips are converted to
// the device format once and kept by clip. When no device opens it logs and stays silent,
// still counting shots.
//
// Music at the device's rate is mixed straight from its clip as it plays (SDL_mixer's music
// hook, mixed as the music channel would be) rather than converted whole: a converted loop
// of the game's music is a stereo copy of 7 MB, and converting it took twice that again.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return open_; }

    void PlayEffect(const AudioClipPtr& clip, float volume) override;
    void PlayMusic(const AudioClipPtr& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopAll() override;
    int effectsPlayed() const override { return effectsPlayed_; }
    void Preload(const AudioClipPtr& clip) override { Chunk(clip); }
    bool audible() const override { return open_; }
    void SetPaused(bool paused) override;

    int cachedClips() const { return static_cast<int>(cache_.size()); }
    // Frames of music mixed from its clip so far (0 while the music goes through a channel).
    long long musicFramesMixed() const { return music_.mixed.load(); }

private:
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct MusicStream {
        std::mutex mutex;  // the audio thread's hold is short and never allocates
        AudioClipPtr clip;
        size_t next = 0;  // sample of the clip the next frame starts at
        int volume = 0;
        int channels = 2;
        std::vector<int16_t> block;
        std::atomic<long long> mixed{0};
    };
    static void MixMusic(void* stream, uint8_t* out, int bytes);
    bool Streams(const AudioClip& clip) const;
    void SetStream(AudioClipPtr clip, int volume);
    Mix_Chunk* Chunk(const AudioClipPtr& clip);
    void Release(Mix_Chunk* chunk);

    const Mixer* mix_ = nullptr;  // set while a device is open
    bool open_ = false;
    bool sdlAudio_ = false;
    int effectsPlayed_ = 0;
    std::unordered_map<const AudioClip*, Cached> cache_;
    int rate_ = 0, channels_ = 0;
    bool deviceS16_ = false;
    bool hooked_ = false;
    MusicStream music_;
};

}  // namespace engine
