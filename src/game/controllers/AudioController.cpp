#include "game/controllers/AudioController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/controllers/VideoReward.h"

namespace game {

void AudioController::Start() {
    // The music source plays from the start; its mute state decides whether it is heard.
    if (_musicSource && _musicSource->clip && !_musicSource->isPlaying()) {
        _musicSource->loop = true;
        _musicSource->Play();
    }
}

void AudioController::OnEnable() {
    scene()->events().Subscribe<VideoReward::Event>(this, [this](const VideoReward::Event& e) {
        if (e.type == VideoReward::EventType::Show) {
            AudioMute(true);
            MusicMute(true);
        } else {
            // The settings are read again rather than remembered, so music the player has turned
            // off stays muted after the video.
            AudioMute(!AudioSetting());
            MusicMute(!MusicSetting());
        }
    });
}

void AudioController::OnDisable() { scene()->events().Unsubscribe<VideoReward::Event>(this); }

// With 3 clips, index 5 plays nothing. Indexes outside the range of known sounds return without a
// warning, as reported_ has no slot for them.
void AudioController::PlaySound(Sounds sound) {
    int index = static_cast<int>(sound);
    if (index < 0 || index >= static_cast<int>(clips.size()) || !clips[static_cast<size_t>(index)]) {
        // Once per sound: a missing clip would otherwise be reported at every merge.
        if (index >= 0 && index < kSoundCount && !reported_[static_cast<size_t>(index)]) {
            reported_[static_cast<size_t>(index)] = true;
            engine::Log::Warning("AudioController: no clip for sound " + std::to_string(index));
        }
        return;
    }
    if (_audioSource) _audioSource->PlayOneShot(clips[static_cast<size_t>(index)]);
}

void AudioController::MusicMute(bool mute) {
    if (_musicSource) _musicSource->setMute(mute);
}

void AudioController::AudioMute(bool mute) {
    if (_audioSource) _audioSource->setMute(mute);
}

bool AudioController::AudioSetting() const { return !gameManager.IsReady() || gameManager.Audio(); }

bool AudioController::MusicSetting() const { return !gameManager.IsReady() || gameManager.Music(); }

}  // namespace game
