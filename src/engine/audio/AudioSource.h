#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;

// A sound source of a scene: one-shots for effects, or a looping clip for music. It reaches
// the device through the scene's services and is silent when there is none. Muting keeps the
// music going at volume 0, so unmuting picks it up where it stands.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = true;

    // Overlaps whatever is playing; ignored while muted.
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1);
    // Starts `clip`: as music when looping, otherwise once like a shot.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    bool mute() const { return mute_; }
    void setMute(bool mute);
    float volume() const { return volume_; }
    void setVolume(float volume);

    void Update(float dt) override;
    void OnDisable() override;
    std::string typeName() const override { return "AudioSource"; }

private:
    AudioDevice* device() const;
    bool mute_ = false;
    float volume_ = 1;
    bool playing_ = false;
    bool music_ = false;    // playing_ holds the device's music channel
    float remaining_ = 0;  // of a non-looping Play
};

}  // namespace engine
