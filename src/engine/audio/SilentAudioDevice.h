#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing and remembers what would have played: for headless runs and tests.
class SilentAudioDevice : public AudioDevice {
public:
    void PlayEffect(const AudioClipPtr& clip, float volume) override;
    void PlayMusic(const AudioClipPtr& clip, float volume) override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    void StopAll() override;
    int effectsPlayed() const override { return effectsPlayed_; }
    bool audible() const override { return false; }

    // Shots of one clip, by name.
    int effectCount(const std::string& name) const;
    const std::string& lastEffect() const { return lastEffect_; }
    float lastEffectVolume() const { return lastEffectVolume_; }
    // Empty while no music plays.
    const std::string& music() const { return music_; }
    float musicVolume() const { return musicVolume_; }
    int musicStarts() const { return musicStarts_; }

private:
    int effectsPlayed_ = 0;
    std::map<std::string, int> counts_;
    std::string lastEffect_;
    float lastEffectVolume_ = 0;
    std::string music_;
    float musicVolume_ = 0;
    int musicStarts_ = 0;
};

}  // namespace engine
