/*
 * Keeps sound requests as counters and last values that can be read back, with no audio output. A
 * null clip is not counted as an effect, and as music it clears the current name.
 */
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

void SilentAudioDevice::PlayEffect(const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    ++effectsPlayed_;
    ++counts_[clip->name];
    lastEffect_ = clip->name;
    lastEffectVolume_ = volume;
}

void SilentAudioDevice::PlayMusic(const AudioClipPtr& clip, float volume) {
    if (!clip) {
        music_.clear();
        return;
    }
    music_ = clip->name;
    musicVolume_ = volume;
    ++musicStarts_;
}

void SilentAudioDevice::StopAll() { music_.clear(); }

int SilentAudioDevice::effectCount(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace engine
