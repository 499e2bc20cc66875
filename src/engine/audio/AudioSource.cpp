/*
 * Plays sounds through the scene's device and keeps its own record of what is running. A looping
 * clip holds the music channel until Stop; a single Play is timed by remaining_, which Update
 * counts down. PlayOneShot leaves that record alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"

namespace engine {

AudioDevice* AudioSource::device() const {
    Scene* s = scene();
    Services* services = s ? s->services() : nullptr;
    return services ? services->audio : nullptr;
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (mute_ || !shot) return;
    if (auto* d = device()) d->PlayEffect(shot, std::clamp(volume_ * volumeScale, 0.f, 1.f));
}

void AudioSource::Play() {
    if (!clip) return;
    // Releases the music first; otherwise a source switched from looping to single play would
    // leave it running.
    Stop();
    auto* d = device();
    if (loop) {
        if (d) d->PlayMusic(clip, mute_ ? 0.f : volume_);
        music_ = true;
    } else {
        if (d && !mute_) d->PlayEffect(clip, volume_);
        // Counted even when muted or without a device, so isPlaying lasts the clip's length either
        // way.
        remaining_ = clip->durationSeconds();
    }
    playing_ = true;
}

void AudioSource::Stop() {
    if (playing_ && music_)
        if (auto* d = device()) d->PlayMusic(nullptr, 0);
    playing_ = false;
    music_ = false;
    remaining_ = 0;
}

void AudioSource::setMute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    if (playing_ && music_)
        if (auto* d = device()) d->SetMusicVolume(mute_ ? 0.f : volume_);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    // While muted the volume is only stored; setMute sends it on unmuting.
    if (playing_ && music_ && !mute_)
        if (auto* d = device()) d->SetMusicVolume(volume_);
}

void AudioSource::Update(float) {
    if (!playing_ || music_) return;
    // Sound plays in real time, whatever the game's time scale.
    Scene* s = scene();
    remaining_ -= s ? s->time().unscaledDeltaTime() : 0.f;
    if (remaining_ <= 0) {
        playing_ = false;
        remaining_ = 0;
    }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
