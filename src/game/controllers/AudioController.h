#pragma once
#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/controllers/Sounds.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameManager;

// The sound effects and the music. Reached with scene.Singleton<AudioController>(). The two
// sources follow the player's sound and music settings, and both fall silent while a
// rewarded video is on screen.
class AudioController : public engine::Component {
public:
    engine::AudioSource* _audioSource = nullptr;
    engine::AudioSource* _musicSource = nullptr;
    // Index = Sounds value; a missing clip plays nothing.
    std::vector<engine::AudioClipPtr> clips;
    explicit AudioController(GameManager& gameManager) : gameManager(gameManager) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlaySound(Sounds sound);
    void PlayOpen() { PlaySound(Sounds::Open); }

    void MusicMute(bool mute);
    void AudioMute(bool mute);

    std::string typeName() const override { return "AudioController"; }

private:
    // The player's settings; on when the game failed to start and has none.
    bool AudioSetting() const;
    bool MusicSetting() const;
    GameManager& gameManager;
    std::array<bool, kSoundCount> reported_{};
};

}  // namespace game
