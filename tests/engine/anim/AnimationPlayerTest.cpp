/*
 * Plays clips on a scene node and checks the pose, the picture and the completion signal after
 * hand-picked time steps. Time moves only through scene.Frame, so each expectation follows from
 * the clip durations: 0.5 s for poof, 0.4 s for spin. The fixture's handler appends each finished
 * clip's name to completed, which the tests read as the record of loop ends and one-shot ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

AnimationClip Clip(std::string name, float duration) {
    AnimationClip c;
    c.name = std::move(name);
    c.duration = duration;
    return c;
}

class AnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        sprite = node->AddComponent<SpriteRenderer>();
        player = node->AddComponent<AnimationPlayer>();
        // Connected first, so the name is already recorded when a test adds a handler of its own.
        player->onComplete.Connect([this](const std::string& name) { completed.push_back(name); });
        AnimationClip poof = Clip("poof", 0.5f);
        // Curve keys are fractions of the duration, not seconds: key 1 is reached at 0.5 s.
        poof.scale.Add(0, {1, 1}).Add(1, {0.5f, 0.25f});
        poof.alpha.Add(0, 1).Add(1, 0);
        poof.rotation.Add(0, 0).Add(1, 90);
        poof.frames = {Picture::Solid(1, 1, 0xFF000001), Picture::Solid(1, 1, 0xFF000002)};
        player->AddClip(poof);
        player->AddClip(Clip("spin", 0.4f));
    }
    // Must stay above node, whose initializer calls scene.root(); members are initialized in
    // declaration order.
    Scene scene;
    Node* node = scene.root().AddChild("fx");
    SpriteRenderer* sprite = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> completed;
};

TEST_F(AnimationPlayerTest, OneShotNotifiesOnceAtItsEnd) {
    node->setLocalScale(2);
    ASSERT_TRUE(player->Play(0, "poof", false));
    // 0.3 of 0.5 s is 60% of the clip, past the halfway switch between the two frames.
    scene.Frame(0.3f);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(sprite->sprite->At(0, 0), 0xFF000002u);  // second half shows the second frame
    scene.Frame(0.3f);
    EXPECT_EQ(completed, (std::vector<std::string>{"poof"}));
    EXPECT_FALSE(player->isPlaying());
    // Curves act on what the node had at the start.
    EXPECT_EQ(node->localScale(), (Vec3{1, 0.5f, 2}));
    EXPECT_EQ(node->localRotation(), 90);
    EXPECT_EQ(sprite->color.a, 0);
    scene.Frame(1);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(AnimationPlayerTest, LoopingClipNotifiesAtEveryLoopEnd) {
    ASSERT_TRUE(player->Play(0, "spin", true));
    for (int i = 0; i < 4; ++i) scene.Frame(0.3f);  // 1.2 s
    // 1.2 s over 0.4 s is three ends; the long frame brings the total to 3.2 s, hence eight.
    EXPECT_EQ(completed.size(), 3u);
    scene.Frame(2.0f);  // one long frame: five more ends
    EXPECT_EQ(completed.size(), 8u);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->currentClip()->name, "spin");
}

TEST_F(AnimationPlayerTest, UnknownClipOrTrackIsRefusedWithALogLine) {
    std::vector<std::string> lines;
    int id = Log::Subscribe([&](LogLevel, const std::string& m) { lines.push_back(m); });
    ASSERT_TRUE(player->Play(0, "spin", true));
    EXPECT_FALSE(player->Play(0, "nope", false));
    // The clip exists but track 1 does not, so this refusal is about the track.
    EXPECT_FALSE(player->Play(1, "spin", false));
    Log::Unsubscribe(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("nope"), std::string::npos);
    EXPECT_EQ(player->currentClip()->name, "spin");  // the running clip goes on
}

TEST_F(AnimationPlayerTest, FreezeHoldsThePose) {
    ASSERT_TRUE(player->Play(0, "poof", false));
    scene.Frame(0.25f);
    Vec3 held = node->localScale();
    player->Freeze(true);
    // Longer than the whole clip: had frozen time counted, poof would have completed here.
    scene.Frame(1);
    EXPECT_EQ(node->localScale(), held);
    EXPECT_TRUE(completed.empty());
    player->Freeze(false);
    // 0.25 + 0.25 s lands exactly on the duration, and that already counts as the end.
    scene.Frame(0.25f);
    EXPECT_EQ(completed.size(), 1u);
}

// A pooled puff: played, moved by the game, played again. The second run starts from the
// rest pose, not from the shrunk end of the first, and keeps the new spot.
TEST_F(AnimationPlayerTest, ReplayStartsFromTheRestPoseAndKeepsGameChanges) {
    AnimationClip hop = Clip("hop", 0.5f);
    hop.offset.Add(0, {0, 0}).Add(1, {0, 1});
    player->AddClip(hop);
    ASSERT_TRUE(player->Play(0, "poof", false));
    scene.Frame(1);
    ASSERT_TRUE(player->Play(0, "hop", false));
    // Checked before any frame runs: Play itself puts back the scale and alpha that poof left
    // shrunk and transparent.
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(sprite->color.a, 1);
    scene.Frame(1);
    // Moved after hop ended, so the next Play must take this as the position to keep rather than
    // restore an older one.
    node->setLocalPosition({5, 5, 0});
    ASSERT_TRUE(player->Play(0, "poof", false));
    EXPECT_EQ(node->localPosition(), (Vec3{5, 5, 0}));
}

TEST_F(AnimationPlayerTest, HandlerMayStartAnotherClip) {
    player->onComplete.Connect([this](const std::string& name) {
        if (name == "spin") player->Play(0, "poof", false);
    });
    ASSERT_TRUE(player->Play(0, "spin", true));
    scene.Frame(3);  // would be seven loop ends; the handler switched clips at the first
    // The 2.6 s left of the frame are not spent on poof, or its name would be here too.
    EXPECT_EQ(completed, (std::vector<std::string>{"spin"}));
    EXPECT_EQ(player->currentClip()->name, "poof");
}

}  // namespace
