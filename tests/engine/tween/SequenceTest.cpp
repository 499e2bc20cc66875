#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "TweenScene.h"

using namespace engine;

namespace {

using SequenceTest = TweenScene;

// A part that waits for its turn, or has finished, is only told the time; the sequence must
// still land on each part's values at the same frames, and stop untouched when the target of
// a waiting part is destroyed by an earlier part.
TEST_F(SequenceTest, WaitingAndFinishedPartsKeepTheirTimeline) {
    Sequence seq = Tweens::MakeSequence(scene);
    Tween grow = Tweens::Scale(node, 2, 0.5f).SetEase(Ease::Linear);
    Tween shrink = Tweens::Scale(node, 1, 0.5f).SetEase(Ease::Linear);
    seq.Append(grow).Append(shrink).SetLoops(2, LoopType::Restart);
    const float expected[] = {1.25f, 1.5f, 1.75f, 2, 1.75f, 1.5f, 1.25f, 1, 1.25f, 1.5f, 1.75f, 2, 1.75f, 1.5f, 1.25f, 1};
    for (float want : expected) {
        scene.Frame(0.125f);
        EXPECT_FLOAT_EQ(node->localScale().x, want);
    }
    EXPECT_FALSE(seq.IsActive());

    Node* doomed = scene.root().AddChild("doomed");
    bool ended = false;
    Sequence second = Tweens::MakeSequence(scene);
    second.Append(Tweens::MoveX(node, 1, 0.25f).OnComplete([&] { doomed->Destroy(); }))
        .Append(Tweens::MoveX(doomed, 4, 0.5f))
        .OnComplete([&] { ended = true; });
    scene.Frame(0.125f);
    scene.Frame(0.125f);  // the first part ends and takes the second part's target with it
    scene.Frame(0.25f);   // ASan reports a touch of the freed node
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(ended);
    EXPECT_EQ(node->position().x, 1);
}

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackTiming) {
    std::vector<std::string> log;
    Tween first = Tweens::MoveX(node, 1, 1).SetEase(Ease::Linear);
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(first)
        .Join(Tweens::Scale(node, 2, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("cb"); })
        .Append(Tweens::MoveY(node, 3, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("y"); }))
        .OnComplete([&] { log.push_back("seq"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 0.25f);
    EXPECT_FLOAT_EQ(node->localScale().x, 1.5f);  // joined: runs alongside the move
    scene.Frame(0.25f);
    EXPECT_EQ(node->localScale().x, 2);
    scene.Frame(0.875f);  // 1.375 s: inside the interval
    EXPECT_EQ(node->position().x, 1);
    EXPECT_EQ(node->position().y, 0);
    EXPECT_TRUE(log.empty());
    scene.Frame(0.125f);  // 1.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"cb"}));
    scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(node->position().y, 1.5f);
    scene.Frame(0.25f);
    EXPECT_EQ(node->position().y, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"cb", "y", "seq"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(first.IsActive());  // parts end with their sequence
}

// Parts start from the value the earlier parts left, and a jump over several parts still
// plays every part in order.
TEST_F(SequenceTest, LargeStepPlaysPartsInOrder) {
    int callbacks = 0;
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(Tweens::Scale(node, 3, 0.2f))
        .AppendCallback([&] { ++callbacks; })
        .Append(Tweens::Scale(node, 1.5f, 0.2f).SetEase(Ease::Linear));
    scene.Frame(0.3f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(node->localScale().x, 2.25f);  // halfway from 3 down to 1.5
}

// A pulse like a badge: scale up and back, forever, each loop starting over.
TEST_F(SequenceTest, EndlessRestartLoopsAndPauseKeepsTheScale) {
    int loops = 0;
    Sequence pulse = Tweens::MakeSequence(scene);
    pulse.Append(Tweens::Scale(node, 1.2f, 0.25f))
        .Append(Tweens::Scale(node, 1.0f, 0.25f))
        .SetLoops(-1)
        .OnStepComplete([&] { ++loops; });
    for (float step : {0.015625f, 0.125f, 0.5f}) {
        SCOPED_TRACE(step);
        int before = loops;
        Run(1.0f, step);
        EXPECT_EQ(loops - before, 2);
    }
    EXPECT_EQ(node->localScale().x, 1.0f);  // each loop starts over from the rest scale
    scene.Frame(0.125f);
    float peak = node->localScale().x;
    EXPECT_FLOAT_EQ(peak, 1.15f);
    pulse.Pause();
    Run(1.0f, 0.05f);
    EXPECT_EQ(node->localScale().x, peak);
    pulse.Play();
    scene.Frame(0.125f);  // 0.25 s into the loop: at the top
    EXPECT_FLOAT_EQ(node->localScale().x, 1.2f);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardsOnOddLoops) {
    int callbacks = 0;
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(Tweens::MoveX(node, 2, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2, LoopType::Yoyo);
    Run(1.5f, 0.1f);
    EXPECT_NEAR(node->position().x, 1, 1e-4);
    Run(0.5f, 0.1f);
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(callbacks, 1);  // callbacks fire going forward only
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RefusesPartsThatAlreadyRunOrBelongElsewhere) {
    Tween running = Tweens::MoveX(node, 5, 1);
    scene.Frame(0.1f);
    Tween shared = Tweens::MoveY(node, 5, 1);
    Sequence a = Tweens::MakeSequence(scene);
    Sequence b = Tweens::MakeSequence(scene);
    a.Append(running).Append(shared);
    b.Append(shared);
    EXPECT_FLOAT_EQ(a.Duration(), 1.0f);  // only `shared`
    EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
    scene.Frame(0.1f);
    a.Append(Tweens::Scale(node, 2, 1));  // started: refused
    EXPECT_FLOAT_EQ(a.Duration(), 1.0f);
}

}  // namespace
