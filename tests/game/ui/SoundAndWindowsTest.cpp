#include <gtest/gtest.h>

#include "game/ui/controls/UIObject.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controllers/AudioController.h"
#include "game/controllers/EffectController.h"
#include "game/controllers/VideoReward.h"
#include "game/events/RoomIsFull.h"
#include "game/manager/GameFixture.h"
#include "game/pool/Pool.h"
#include "game/services/FBConfig.h"
#include "game/services/Translation.h"
#include "game/ui/controls/UIController.h"
#include "game/ui/effects/EffectPrefabs.h"
#include "game/ui/windows/CoinLabel.h"
#include "game/ui/windows/GameUI.h"
#include "game/ui/windows/NewAnimalWindow.h"
#include "game/ui/windows/WindowPrefabs.h"

using engine::Node;
using game::Sounds;

namespace {

// The clip's name is what the tests compare with the device's record, so it has to be unique
// within a fixture. The samples are all zero: there is something to play, but nothing to hear.
engine::AudioClipPtr Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(441, 0);
    return clip;
}

// The game over the small configuration with the sound wired to a recording device.
struct SoundGame : fixture::Game {
    engine::SilentAudioDevice device;
    game::AudioController* audio = nullptr;
    SoundGame() {
        engine::Log::SetEcho(false);
        services.audio = &device;
        Node* n = scene.root().AddChild("AudioController");
        audio = n->AddComponent<game::AudioController>(*manager);
        audio->_audioSource = n->AddChild("Effects")->AddComponent<engine::AudioSource>();
        audio->_musicSource = n->AddChild("Music")->AddComponent<engine::AudioSource>();
        audio->_musicSource->clip = Clip("music");
        for (const char* name : {"meow", "merge", "box", "open", "levelup", "newcat", "achievement"})
            audio->clips.push_back(Clip(name));
        scene.Provide<engine::TweenRunner>();
    }
    // The device goes before the scene that still reaches it.
    ~SoundGame() { services.audio = nullptr; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.f / 60);
    }
};

}  // namespace

TEST(Sound, EachSoundPlaysItsClipOnTopOfTheOthers) {
    SoundGame g;
    const std::pair<Sounds, const char*> cases[] = {
        {Sounds::CatVorbel, "merge"}, {Sounds::OpenBox, "box"}, {Sounds::LevelUp, "levelup"},
        {Sounds::NewCat, "newcat"}, {Sounds::Achievement, "achievement"}, {Sounds::CatMeow, "meow"},
    };
    // No frame runs between the plays, so each sound is requested at the same game time as the one
    // before it and must still reach the device.
    for (auto [sound, name] : cases) {
        g.audio->PlaySound(sound);
        EXPECT_EQ(g.device.lastEffect(), name);
    }
    g.audio->PlayOpen();
    g.audio->PlayOpen();
    EXPECT_EQ(g.device.effectCount("open"), 2);
    // Six sounds from the table and two PlayOpen calls make 8. The count must still be 8 after the
    // two requests below that have no clip to play.
    EXPECT_EQ(g.device.effectsPlayed(), 8);

    g.audio->PlaySound(static_cast<Sounds>(42));  // no such clip: nothing, no crash
    g.audio->clips[1] = nullptr;
    g.audio->PlaySound(Sounds::CatVorbel);
    EXPECT_EQ(g.device.effectsPlayed(), 8);
}

TEST(Sound, MusicStartsAndBothSourcesFollowMutes) {
    SoundGame g;
    // The controller is only wired so far. Music is expected after one frame, without any test
    // call to start it.
    g.Frames(1);
    EXPECT_EQ(g.device.music(), "music");
    g.audio->AudioMute(true);
    // A sound requested while muted is dropped, not kept for later: after unmuting, the next
    // request brings the count to 1, not 2.
    g.audio->PlaySound(Sounds::OpenBox);
    EXPECT_EQ(g.device.effectsPlayed(), 0);
    // The two mutes are independent. Music stays muted here while effects are switched back on
    // below.
    g.audio->MusicMute(true);
    EXPECT_TRUE(g.audio->_musicSource->mute());
    g.audio->AudioMute(false);
    g.audio->PlaySound(Sounds::OpenBox);
    EXPECT_EQ(g.device.effectsPlayed(), 1);
}

TEST(Sound, ARewardedVideoSilencesEverythingThenTheSettingsDecide) {
    struct Case {
        bool audio, music;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        // Each case gets a fresh game, so neither mutes nor settings carry over from the previous
        // one.
        SoundGame g;
        g.manager->SetAudio(c.audio);
        g.manager->SetMusic(c.music);
        g.Frames(1);
        g.scene.events().Raise(game::VideoReward::Event{game::VideoReward::EventType::Show});
        EXPECT_TRUE(g.audio->_audioSource->mute());
        EXPECT_TRUE(g.audio->_musicSource->mute());
        for (auto after : {game::VideoReward::EventType::Rewarded, game::VideoReward::EventType::Close}) {
            // Show is raised again before each ending so that Close, too, starts from silence. In
            // the first pass this makes two Shows in a row, and a single Rewarded must still undo
            // them, so Shows must not be counted up.
            g.scene.events().Raise(game::VideoReward::Event{game::VideoReward::EventType::Show});
            g.scene.events().Raise(game::VideoReward::Event{after});
            // Mute is the opposite of the setting. With {false, true} the effects stay muted after
            // the video while the music comes back, so a plain "unmute both" would fail here.
            EXPECT_EQ(g.audio->_audioSource->mute(), !c.audio);
            EXPECT_EQ(g.audio->_musicSource->mute(), !c.music);
        }
    }
    SoundGame g;  // a disabled controller no longer listens
    g.audio->setEnabled(false);
    g.scene.events().Raise(game::VideoReward::Event{game::VideoReward::EventType::Show});
    EXPECT_FALSE(g.audio->_audioSource->mute());
}

namespace {

// The main screen's windows built by their prefabs, with a reward effect in the pool.
struct WindowGame : SoundGame {
    game::NewAnimalWindow* window = nullptr;
    Node* fullRoom = nullptr;
    game::GameUI* gameUi = nullptr;
    game::EffectController* effects = nullptr;
    game::Pool* pool = nullptr;
    int rewards = 0;
    WindowGame() {
        scene.root().AddChild("FBConfig")->AddComponent<game::FBConfig>();
        pool = scene.root().AddChild("Pool")->AddComponent<game::Pool>();
        game::PoolData data;
        data.poolObject = game::PoolObject::REWARD_EFFECT;
        data.count = 1;
        pool->objectForPool.push_back(data);
        pool->RegisterPrefab(game::PoolObject::REWARD_EFFECT, game::EffectPrefabs::Reward({}));
        Node* canvas = scene.root().AddChild("Canvas");
        canvas->editRect() = engine::RectTransform::Stretch();
        Node* layer = canvas->AddChild("Effects");
        layer->editRect() = engine::RectTransform::Stretch();
        effects = scene.root().AddChild("EffectController")->AddComponent<game::EffectController>();
        effects->_effectTransform = layer;

        fullRoom = canvas->Instantiate(game::WindowPrefabs::FullRoomWindow({}), "FullRoomWindow");
        Node* n = canvas->Instantiate(game::WindowPrefabs::NewAnimalWindow({}), "NewAnimalWindow");
        window = n->GetComponent<game::NewAnimalWindow>();
        window->_effectController = effects;
        window->addOpenCatReward = [this] { ++rewards; };
        gameUi = scene.root().AddChild("GameUI")->AddComponent<game::GameUI>();
        gameUi->fullRoomWindow = fullRoom;
        gameUi->newAnimalWindow = window;
        Frames(1);
    }
    const game::AnimalData& Kind(int k) { return *manager->GetAnimalData(k); }
};

}  // namespace

TEST(NewCatWindow, ShowsTheKindWithItsRewardAndPlaysTheSound) {
    WindowGame g;
    EXPECT_FALSE(g.window->IsShown());
    g.gameUi->ShowNewAnimalWindow(g.Kind(3));
    g.Frames(1);  // its first start must not hide it again
    ASSERT_TRUE(g.window->IsShown());
    auto* translation = &g.scene.Singleton<game::Translation>();
    EXPECT_EQ(g.window->nameLabel->text, g.Kind(3).TranslateName(*translation));
    EXPECT_EQ(g.window->rewardLabel->text, "+ " + std::to_string(game::FBConfig::GetLong("open_cat_reward")));
    EXPECT_EQ(g.window->rewardLabel->text, "+ 5");
    EXPECT_EQ(g.device.lastEffect(), "newcat");
    EXPECT_TRUE(g.window->_newCatAnimation->isPlaying());
    EXPECT_EQ(game::UIController::OpenWindowNames(g.scene), std::vector<std::string>{"NewAnimalWindow"});

    // A second kind while shown refills the window; the button still carries one action.
    g.gameUi->ShowNewAnimalWindow(g.Kind(4));
    EXPECT_EQ(g.window->nameLabel->text, g.Kind(4).TranslateName(*translation));
    EXPECT_EQ(g.window->rewardBtn->onClick.listenerCount(), 1);

    g.window->rewardBtn->Press();
    EXPECT_EQ(g.rewards, 1);
    EXPECT_FALSE(g.window->IsShown());  // the scene's wiring closes it
    EXPECT_TRUE(g.window->_newCatAnimation->frozen());
    EXPECT_EQ(g.pool->IdleCount(game::PoolObject::REWARD_EFFECT), 0u);
    g.Frames(50);
    EXPECT_EQ(g.pool->IdleCount(game::PoolObject::REWARD_EFFECT), 1u);
}

TEST(FullRoomWindow, OpensOnRoomIsFullAndClosesWithItsButton) {
    WindowGame g;
    EXPECT_FALSE(g.fullRoom->activeSelf());
    g.scene.events().Raise(game::RoomIsFull{});
    EXPECT_TRUE(g.fullRoom->activeSelf());
    auto* message = g.fullRoom->FindPath("Panel/Content/Message")->GetComponent<engine::Text>();
    g.Frames(1);
    EXPECT_EQ(message->text, g.scene.Singleton<game::Translation>().Get(game::TranslateKey::Can_be_no_more_16_creatures));
    g.fullRoom->FindPath("Panel/CloseButton")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(g.fullRoom->GetComponent<game::UIObject>()->IsShown());
    g.Frames(10);
    EXPECT_FALSE(g.fullRoom->activeSelf());

    g.gameUi->setEnabled(false);
    g.scene.events().Raise(game::RoomIsFull{});
    EXPECT_FALSE(g.fullRoom->activeSelf());
}

TEST(CoinLabelTest, ShowsAmountsInShortForm) {
    engine::Scene scene;
    Node* n = scene.root().AddChild("Coins");
    n->editRect();
    auto* text = n->AddComponent<engine::Text>();
    auto* label = n->AddComponent<game::CoinLabel>();
    const std::pair<double, const char*> cases[] = {{0, "0"}, {999.4, "999"}, {1500, "1.5K"}, {1234567, "1.23M"}, {1e15, "1aa"}};
    for (auto [value, shown] : cases) {
        label->SetCoinText(value);
        EXPECT_EQ(text->text, shown);
    }
    label->SetText("12 / s");
    EXPECT_EQ(text->text, "12 / s");
}
