#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "TweenScene.h"

using namespace engine;

namespace {

using HandleTest = TweenScene;

// Ended tweens are dropped at the end of the frame and their records serve the next tweens:
// a handle kept from before must not reach the tween built in its place.
TEST_F(HandleTest, StaleHandleLeavesTheTweenBuiltInItsPlace) {
    Tween old = Tweens::MoveX(node, 5, 1);
    Sequence oldSeq = Tweens::MakeSequence(scene);
    Tween oldPart = Tweens::Scale(node, 3, 1);
    oldSeq.Append(oldPart);
    old.Kill();
    oldSeq.Kill();
    scene.Frame(0.1f);  // the sweep frees all three

    int done = 0;
    Tween fresh = Tweens::MoveY(node, 2, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Sequence freshSeq = Tweens::MakeSequence(scene);
    freshSeq.Append(Tweens::Rotate(node, 90, 0.5f).SetEase(Ease::Linear));
    for (Tween* stale : {&old, static_cast<Tween*>(&oldSeq), &oldPart}) {
        stale->SetEase(Ease::InBack).SetDelay(3).SetLoops(-1).OnComplete([&] { done += 100; });
        stale->Pause();
        stale->Kill(true);
        stale->Restart();
        EXPECT_FALSE(stale->IsActive());
        EXPECT_FALSE(stale->IsPlaying());
        EXPECT_EQ(stale->Duration(), 0.f);
    }
    oldSeq.Append(fresh);  // refused: the stale sequence takes nothing
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(freshSeq.IsActive());
    scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(node->position().y, 1);
    EXPECT_FLOAT_EQ(node->localRotation(), 45);
    scene.Frame(0.25f);
    EXPECT_EQ(node->position().y, 2);
    EXPECT_EQ(node->localRotation(), 90);
    EXPECT_EQ(done, 1);
}

// Building and dropping tweens frame after frame, as cats hop, keeps reusing the same records.
TEST_F(HandleTest, RebuiltTweensReuseFreedRecords) {
    Tween hop;
    std::vector<TweenId> seen;
    for (int i = 0; i < 50; ++i) {
        hop.Kill();
        hop = Tweens::MakeSequence(scene).Append(Tweens::Scale(node, 1.1f, 0.1f)).Append(Tweens::Scale(node, 1, 0.1f));
        scene.Frame(0.05f);
        seen.push_back(hop.id());
    }
    for (const TweenId& id : seen) EXPECT_LT(id.index, 9u);  // three records a hop, two hops alive at once
    EXPECT_EQ(scene.Provide<TweenRunner>().activeCount(), 1);
}

// Parts keep the timing they had when their sequence started, and a sequence cannot hold
// itself or a tween of another scene.
TEST_F(HandleTest, SequencePartsAreFixedOnceTheSequenceRuns) {
    Tween part = Tweens::MoveX(node, 4, 1).SetEase(Ease::Linear);
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(part);
    Sequence outer = Tweens::MakeSequence(scene);
    outer.Append(seq);
    seq.Append(outer);  // would hold itself
    Scene elsewhere;
    seq.Append(Tweens::MoveX(elsewhere.root().AddChild("x"), 1, 1));
    EXPECT_FLOAT_EQ(outer.Duration(), 1);

    scene.Frame(0.25f);
    part.SetDelay(5).SetLoops(3);  // refused: the sequence has started
    EXPECT_FLOAT_EQ(node->position().x, 1);
    scene.Frame(0.75f);
    EXPECT_EQ(node->position().x, 4);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(part.IsActive());
}

}  // namespace
