#pragma once
#include <future>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/art/ArtLibrary.h"

namespace engine {
class AudioSource;
}

namespace app {

// The game's pictures and sounds for the run. Pictures are painted on first use; the music,
// the costliest piece, is synthesised on a worker thread and handed to the music source when
// it is ready, so start-up does not wait for it.
class GameAssets : public engine::Component {
public:
    game::ArtLibrary art;
    std::vector<engine::AudioClipPtr> sounds;
    engine::AudioSource* musicSource = nullptr;

    GameAssets();
    ~GameAssets() override;
    void Update(float dt) override;
    bool musicReady() const { return musicReady_; }

private:
    std::future<engine::AudioClipPtr> music_;
    bool musicReady_ = false;
};

}  // namespace app
