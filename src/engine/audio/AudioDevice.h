#pragma once
#include "engine/audio/AudioClip.h"

namespace engine {

// The sound server: SDL_mixer in windowed runs, silent (but still counting) in headless runs.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts a one-shot on a free channel; overlapping shots mix. Volume 0..1.
    virtual void PlayEffect(const AudioClipPtr& clip, float volume) = 0;
    // Loops a clip as music, replacing the current one; null stops the music.
    virtual void PlayMusic(const AudioClipPtr& clip, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopAll() = 0;
    // Shots started so far (tests and automation read it).
    virtual int effectsPlayed() const = 0;
    // Prepares a clip ahead of its first play, so a long one does not cost a frame later.
    virtual void Preload(const AudioClipPtr& /*clip*/) {}
    // False when nothing is ever heard: the samples of a clip then do not matter.
    virtual bool audible() const { return true; }
    // Holds every sound and the music where they stand (the window hidden), and lets them go on.
    virtual void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

}  // namespace engine
