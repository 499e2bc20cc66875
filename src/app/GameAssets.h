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
namespace game {
class AudioController;
}

namespace app {

// The game's pictures and sounds for the run. Pictures are painted when first needed, and in a
// window also ahead of need on a worker thread. Sounds and music are synthesised on worker
// threads and handed over when ready; with a device nobody hears they are not made at all, and
// named silent clips stand in for them.
class GameAssets : public engine::Component {
public:
    // Pictures painted on a worker ahead of need (a window), the map's among the first.
    void PaintAhead();
    game::ArtLibrary art;
    // Right after Awake: the silent stand-ins, or nothing until the real clips are made.
    std::vector<engine::AudioClipPtr> sounds;
    engine::AudioSource* musicSource = nullptr;
    // Given the sounds when they are ready.
    game::AudioController* audioController = nullptr;

    ~GameAssets() override;
    void Awake() override;
    void Update(float dt) override;
    bool soundsReady() const { return soundsReady_; }
    bool musicReady() const { return musicReady_; }

private:
    std::future<std::vector<engine::AudioClipPtr>> sounds_;
    std::future<engine::AudioClipPtr> music_;
    engine::AudioClipPtr silentMusic_;
    bool soundsReady_ = false;
    bool musicReady_ = false;
};

}  // namespace app
