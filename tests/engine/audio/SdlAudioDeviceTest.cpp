#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

AudioClipPtr Beep(const char* name, float seconds = 0.05f) {
    return ClipSynth::ToClip(name, ClipSynth::Tone(ClipSynth::Wave::Square, 880, seconds));
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        saved = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (saved.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
    std::string saved;
};

bool MixerMapped() {
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// First in this file: the tests after it load SDL_mixer for good.
TEST_F(SdlAudioDeviceTest, NoDeviceNoMixer) {
    if (MixerMapped()) GTEST_SKIP() << "SDL_mixer is already loaded in this process";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    const char* dev = std::getenv("AUDIODEV");
    std::string savedDev = dev ? dev : "";
    setenv("AUDIODEV", "catorium-no-such-device", 1);
    {
        SdlAudioDevice device;
        if (device.isOpen()) GTEST_SKIP() << "ALSA opened a device named catorium-no-such-device";
        device.PlayEffect(Beep("a"), 1);
        EXPECT_EQ(device.effectsPlayed(), 1);
    }
    if (savedDev.empty())
        unsetenv("AUDIODEV");
    else
        setenv("AUDIODEV", savedDev.c_str(), 1);
    EXPECT_FALSE(MixerMapped());
}

TEST_F(SdlAudioDeviceTest, ConvertsEachClipOnceAndOverlapsShots) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    AudioClipPtr a = Beep("a");
    for (int i = 0; i < 20; ++i) device.PlayEffect(a, 1);  // more shots than channels
    EXPECT_EQ(device.effectsPlayed(), 20);
    EXPECT_EQ(device.cachedClips(), 1);

    AudioClipPtr song = Beep("song", 0.5f);
    device.PlayMusic(song, 0.5f);
    device.PlayMusic(Beep("other", 0.2f), 0.5f);  // replaces, its clip then dies
    device.PlayMusic(nullptr, 0);
    device.SetMusicVolume(1);
    device.PlayEffect(Beep("b"), 2.0f);  // volume beyond range is clamped
    // Chunks of clips nobody holds are dropped when the next clip is converted.
    EXPECT_LE(device.cachedClips(), 3);
    device.StopAll();
}

// The dummy driver pulls sound in real time, so mixed music shows as frames moving on.
TEST_F(SdlAudioDeviceTest, MusicIsMixedFromItsClipWithoutAConvertedCopy) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    auto waitForFrames = [&](long long from) {
        for (int i = 0; i < 200 && device.musicFramesMixed() <= from; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return device.musicFramesMixed() > from;
    };
    AudioClipPtr song = Beep("song", 0.02f);  // shorter than a device buffer: it loops within one
    device.PlayMusic(song, 0.5f);
    EXPECT_EQ(device.cachedClips(), 0);
    EXPECT_TRUE(waitForFrames(0));
    device.SetMusicVolume(0);
    EXPECT_TRUE(waitForFrames(device.musicFramesMixed())) << "muted music moves on";
    device.StopAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    long long stopped = device.musicFramesMixed();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(device.musicFramesMixed(), stopped);

    // Another rate cannot be mixed as it is: it is converted, as effects are.
    auto other = std::make_shared<AudioClip>(*song);
    other->sampleRate = 22050;
    device.PlayMusic(other, 1);
    EXPECT_EQ(device.cachedClips(), 1);
}

TEST_F(SdlAudioDeviceTest, BadClipsArePlayedAsSilence) {
    SdlAudioDevice device;
    ASSERT_TRUE(device.isOpen());
    auto empty = std::make_shared<AudioClip>();
    auto odd = std::make_shared<AudioClip>();
    odd->channels = 0;
    odd->samples = {1, 2, 3};
    device.PlayEffect(empty, 1);
    device.PlayMusic(odd, 1);
    EXPECT_EQ(device.cachedClips(), 0);
}

TEST_F(SdlAudioDeviceTest, FailsSoftWithoutASoundDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device;
    EXPECT_FALSE(device.isOpen());
    device.PlayEffect(Beep("a"), 1);
    device.PlayMusic(Beep("m"), 1);
    device.SetMusicVolume(0);
    device.StopAll();
    EXPECT_EQ(device.effectsPlayed(), 1);  // still counted for automation
    EXPECT_EQ(device.cachedClips(), 0);
}

}  // namespace
