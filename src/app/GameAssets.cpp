#include "app/GameAssets.h"

#include <chrono>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/art/PlanetTheme.h"
#include "game/art/SoundSynth.h"
#include "game/controllers/AudioController.h"

namespace app {
namespace {

// A future that was never started, or whose result was already taken, counts as not ready; waiting
// on it would be undefined.
template <class T>
bool Ready(const std::future<T>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

GameAssets::~GameAssets() {
    if (sounds_.valid()) sounds_.wait();
    if (music_.valid()) music_.wait();
}

void GameAssets::PaintAhead() {
    art.SetPaintAhead(true);
    // The map shows every planet and its titan: asked for now, they are painted on the worker
    // and the map's first opening paints none.
    for (int p = 0; p < game::PlanetTheme::COUNT; ++p) {
        const std::string n = std::to_string(p);
        for (const std::string& name : {"planet_" + n, "planet_" + n + "_locked", "cat_p" + n + "_k24"}) art.Get(name);
    }
}

void GameAssets::Awake() {
    const engine::Services* services = scene() ? scene()->services() : nullptr;
    if (services && !services->headless) PaintAhead();
    if (!services || !services->audio || !services->audio->audible()) {
        sounds = game::SoundSynth::NamedSilence();
        silentMusic_ = game::SoundSynth::MusicSilence();
        soundsReady_ = true;
        return;
    }
    sounds_ = std::async(std::launch::async, [] { return game::SoundSynth::Sounds(); });
    music_ = std::async(std::launch::async, [] { return game::SoundSynth::Music(); });
}

void GameAssets::Update(float) {
    if (!soundsReady_ && Ready(sounds_)) {
        sounds = sounds_.get();
        soundsReady_ = true;
        if (audioController) audioController->clips = sounds;
    }
    if (!musicReady_ && (silentMusic_ || Ready(music_))) {
        engine::AudioClipPtr clip = silentMusic_ ? silentMusic_ : music_.get();
        musicReady_ = true;
        if (musicSource && clip) {
            musicSource->clip = clip;
            musicSource->loop = true;
            if (!musicSource->isPlaying()) musicSource->Play();
        }
    }
    // Nothing more to hand over: out of the frame loop.
    if (soundsReady_ && musicReady_) setEnabled(false);
}

}  // namespace app
