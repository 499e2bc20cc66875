/*
 * Drives two audio sources against a silent device that counts what reaches it, so sound is
 * checked without hardware. Sources find the device through the scene's services, and the tests
 * compare a source's own state with what the device was told. Effects are counted per shot; music
 * is one named track with a volume.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Services.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        services.audio = &device;
        scene.setServices(&services);
        effects = scene.root().AddChild("effects")->AddComponent<AudioSource>();
        music = scene.root().AddChild("music")->AddComponent<AudioSource>();
        music->clip = song;
    }
    // Members are destroyed in reverse order, so the scene goes before the services and the device
    // it points to.
    SilentAudioDevice device;
    Services services;
    Scene scene;
    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
    AudioClipPtr meow = ClipSynth::ToClip("meow", ClipSynth::Tone(ClipSynth::Wave::Sine, 600, 0.2f));
    AudioClipPtr pop = ClipSynth::ToClip("pop", ClipSynth::Noise(0.1f));
    AudioClipPtr song = ClipSynth::ToClip("song", ClipSynth::Tone(ClipSynth::Wave::Triangle, 220, 1));
};

TEST_F(AudioSourceTest, OneShotsOverlapAndAreCountedUnlessMuted) {
    effects->setVolume(0.5f);
    effects->PlayOneShot(meow);
    effects->PlayOneShot(meow, 0.5f);
    effects->PlayOneShot(pop);
    effects->PlayOneShot(nullptr);
    // The null clip adds nothing to the count.
    EXPECT_EQ(device.effectsPlayed(), 3);
    EXPECT_EQ(device.effectCount("meow"), 2);
    // The last real shot was pop, which has no scale of its own and so gets the source volume.
    EXPECT_FLOAT_EQ(device.lastEffectVolume(), 0.5f);

    effects->setMute(true);
    // A muted shot is dropped, not played at zero volume, so the count stays at 3.
    effects->PlayOneShot(meow);
    EXPECT_EQ(device.effectsPlayed(), 3);
    effects->setMute(false);
    effects->PlayOneShot(meow);
    EXPECT_EQ(device.effectsPlayed(), 4);
}

TEST_F(AudioSourceTest, MutedMusicKeepsPlayingSilently) {
    music->setVolume(0.8f);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(device.music(), "song");
    EXPECT_FLOAT_EQ(device.musicVolume(), 0.8f);

    // Unlike effects, muted music stays on the device at volume 0, and unmuting brings back the
    // source's 0.8.
    music->setMute(true);
    EXPECT_EQ(device.musicVolume(), 0);
    EXPECT_EQ(device.musicStarts(), 1);  // not restarted
    music->setMute(false);
    EXPECT_FLOAT_EQ(device.musicVolume(), 0.8f);

    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(device.music(), "");

    music->setMute(true);
    music->Play();  // started muted
    EXPECT_EQ(device.music(), "song");
    EXPECT_EQ(device.musicVolume(), 0);
    music->node()->SetActive(false);  // a disabled source stops
    EXPECT_EQ(device.music(), "");
}

TEST_F(AudioSourceTest, NonLoopingPlayEndsAfterTheClip) {
    music->loop = false;
    music->Play();
    // Without looping, the clip goes to the device as an effect, not as music.
    EXPECT_EQ(device.effectCount("song"), 1);
    scene.Frame(0.5f);
    EXPECT_TRUE(music->isPlaying());
    // 0.5 + 0.6 s passes the song's length of 1 s.
    scene.Frame(0.6f);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, SilentWithoutADevice) {
    // The scene holds a pointer to services, so this takes effect at once.
    services.audio = nullptr;
    effects->PlayOneShot(meow);
    music->Play();
    // Playing is the source's own state and does not depend on a device.
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    scene.setServices(nullptr);
    effects->PlayOneShot(meow);
    EXPECT_EQ(device.effectsPlayed(), 0);
}

}  // namespace
