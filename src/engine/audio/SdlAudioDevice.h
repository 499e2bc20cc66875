#pragma once
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

struct Mixer;

// The sound server on SDL_mixer: one reserved channel loops the music, the others take
// overlapping one-shots (the oldest shot gives way when all are busy). Clips are converted to
// the device format once and kept by clip. When no device opens it logs and stays silent,
// still counting shots.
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

    int cachedClips() const { return static_cast<int>(cache_.size()); }

private:
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* Chunk(const AudioClipPtr& clip);
    void Release(Mix_Chunk* chunk);

    const Mixer* mix_ = nullptr;  // set while a device is open
    bool open_ = false;
    bool sdlAudio_ = false;
    int effectsPlayed_ = 0;
    std::unordered_map<const AudioClip*, Cached> cache_;
};

}  // namespace engine
