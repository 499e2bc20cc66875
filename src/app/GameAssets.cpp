#include "app/GameAssets.h"

#include <chrono>

#include "engine/audio/AudioSource.h"
#include "game/art/SoundSynth.h"

namespace app {

GameAssets::GameAssets() {
    for (auto& clip : game::SoundSynth::Sounds()) sounds.push_back(clip);
    music_ = std::async(std::launch::async, [] { return game::SoundSynth::Music(); });
}

GameAssets::~GameAssets() {
    if (music_.valid()) music_.wait();
}

void GameAssets::Update(float) {
    if (musicReady_ || !music_.valid()) return;
    if (music_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    engine::AudioClipPtr clip = music_.get();
    musicReady_ = true;
    if (!musicSource || !clip) return;
    musicSource->clip = clip;
    musicSource->loop = true;
    if (!musicSource->isPlaying()) musicSource->Play();
}

}  // namespace app
