// When and where the game's sounds and pictures are made.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/GameAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"
#include "game/controllers/AudioController.h"
#include "game/manager/GameFixture.h"

namespace {

// Records like the silent device, but claims to be heard.
class HeardDevice : public engine::SilentAudioDevice {
public:
    bool audible() const override { return true; }
};

struct AssetsScene : fixture::Game {
    game::AudioController* audio = nullptr;
    engine::AudioSource* music = nullptr;
    app::GameAssets* assets = nullptr;

    AssetsScene(engine::AudioDevice& device, bool headless) {
        engine::Log::SetEcho(false);
        services.audio = &device;
        services.headless = headless;
        assets = scene.root().AddChild("Assets")->AddComponent<app::GameAssets>();
        engine::Node* n = scene.root().AddChild("AudioController");
        music = n->AddChild("Music")->AddComponent<engine::AudioSource>();
        audio = n->AddComponent<game::AudioController>(*manager);
        audio->clips = assets->sounds;
        assets->musicSource = music;
        assets->audioController = audio;
    }
    ~AssetsScene() { services.audio = nullptr; }
    // Frames until both are handed over, for at most a few seconds of a busy machine.
    void FramesUntilReady() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(assets->soundsReady() && assets->musicReady()) && std::chrono::steady_clock::now() < until) {
            scene.Frame(1.f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

}  // namespace

TEST(GameAssets, NobodyHearsTheSilentDeviceSoNothingIsSynthesised) {
    engine::SilentAudioDevice device;
    AssetsScene s(device, true);
    ASSERT_EQ(s.audio->clips.size(), 7u);
    EXPECT_EQ(s.audio->clips[1]->name, "merge");
    for (auto& clip : s.audio->clips) EXPECT_TRUE(clip->samples.empty()) << clip->name;
    s.scene.Frame(1.f / 60);
    EXPECT_TRUE(s.assets->musicReady());
    EXPECT_EQ(device.music(), "music");
    // Done with its work, it leaves the frame loop.
    EXPECT_FALSE(s.assets->enabled());
    // A headless run paints only what it draws.
    EXPECT_FALSE(s.assets->art.paintAhead());
}

TEST(GameAssets, AHeardDeviceGetsTheSoundsFromWorkerThreads) {
    HeardDevice device;
    AssetsScene s(device, false);
    EXPECT_TRUE(s.assets->art.paintAhead());
    s.FramesUntilReady();
    ASSERT_TRUE(s.assets->soundsReady());
    ASSERT_TRUE(s.assets->musicReady());
    ASSERT_EQ(s.audio->clips.size(), 7u);
    for (auto& clip : s.audio->clips) EXPECT_FALSE(clip->samples.empty()) << clip->name;
    ASSERT_TRUE(s.music->clip);
    EXPECT_FALSE(s.music->clip->samples.empty());
    EXPECT_EQ(device.music(), "music");
}
