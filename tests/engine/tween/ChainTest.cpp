#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// One sequence built in two scenes: `plain`'s runner takes the full step only, `fast`'s its
// short paths. Both must agree to the bit, frame after frame, and the fast one must really
// have taken short steps.
struct ChainTwins {
    using Build = std::function<Sequence(Scene&, Node*, std::vector<Tween>& parts)>;
    Scene fastScene, plainScene;
    Node* fast = fastScene.root().AddChild("fast");
    Node* plain = plainScene.root().AddChild("plain");
    TweenPool& fastPool = *TweenRunner::Of(fastScene)->pool();
    TweenPool& plainPool = *TweenRunner::Of(plainScene)->pool();
    std::vector<Tween> fastParts, plainParts;
    Sequence fastSeq, plainSeq;

    explicit ChainTwins(const Build& build) {
        Log::SetEcho(false);
        fastPool.fullStepOnly = false;
        plainPool.fullStepOnly = true;
        fastSeq = build(fastScene, fast, fastParts);
        plainSeq = build(plainScene, plain, plainParts);
    }
    ~ChainTwins() {
        EXPECT_EQ(plainPool.shortSteps(), 0u);
        EXPECT_GT(fastPool.shortSteps(), 0u) << "nothing took a short path: the twins compared nothing";
    }
    void Step(float dt) {
        fastScene.Frame(dt);
        plainScene.Frame(dt);
        EXPECT_EQ(fast->localScale(), plain->localScale());
        EXPECT_EQ(fast->localPosition(), plain->localPosition());
    }
    void ExpectSameAnswers() const {
        for (size_t i = 0; i < fastParts.size(); ++i) {
            SCOPED_TRACE("part " + std::to_string(i));
            EXPECT_EQ(fastParts[i].Elapsed(), plainParts[i].Elapsed());
            EXPECT_EQ(fastParts[i].IsComplete(), plainParts[i].IsComplete());
            EXPECT_EQ(fastParts[i].IsActive(), plainParts[i].IsActive());
        }
        EXPECT_EQ(fastSeq.Elapsed(), plainSeq.Elapsed());
        EXPECT_EQ(fastSeq.CompletedLoops(), plainSeq.CompletedLoops());
        EXPECT_EQ(fastSeq.IsActive(), plainSeq.IsActive());
    }
};

Sequence Squash(Scene& scene, Node* node, std::vector<Tween>& parts) {
    parts = {Tweens::Scale(node, Vec3{1.3f, 0.8f, 1}, 0.25f), Tweens::Scale(node, Vec3{1, 1, 1}, 0.25f)};
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(parts[0]).Append(parts[1]);
    return seq;
}

// A pause between the two halves: the second waits as the part under way.
Sequence GappedSquash(Scene& scene, Node* node, std::vector<Tween>& parts) {
    parts = {Tweens::Scale(node, Vec3{1.3f, 0.8f, 1}, 0.25f).SetEase(Ease::InOutSine),
             Tweens::Scale(node, Vec3{1, 1, 1}, 0.2f)};
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(parts[0]).AppendInterval(0.1f).Append(parts[1]);
    return seq;
}

// Gaps, a delayed part, a looping part and parts of two properties.
Sequence Mixed(Scene& scene, Node* node, std::vector<Tween>& parts) {
    parts = {Tweens::Scale(node, 1.7f, 0.3f).SetEase(Ease::InOutSine),
             Tweens::LocalMoveX(node, 2.5f, 0.2f).SetDelay(0.05f),
             Tweens::Scale(node, 0.6f, 0.15f).SetLoops(3, LoopType::Yoyo),
             Tweens::LocalMove(node, {-1, 4, 0}, 0.35f).SetEase(Ease::OutCubic)};
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(parts[0]).AppendInterval(0.1f).Append(parts[1]).Append(parts[2]).Append(parts[3]).AppendInterval(0.05f);
    return seq;
}

// Three plain parts end to end, one of them a world move under a moved parent and one with
// an ease that overshoots: each hand-over ends a part and starts the next in the same frame.
Sequence Hop(Scene& scene, Node* node, std::vector<Tween>& parts) {
    node->parent()->setLocalPosition({0.5f, -2, 0});
    node->parent()->setLocalScale({1.5f, 0.75f, 1});
    parts = {Tweens::Scale(node, Vec3{0.8f, 1.2f, 1}, 0.3f).SetEase(Ease::OutBack),
             Tweens::Move(node, {3.25f, 1.5f, 0}, 0.45f).SetEase(Ease::InOutSine),
             Tweens::Scale(node, Vec3{1, 1, 1}, 0.3f)};
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(parts[0]).Append(parts[1]).Append(parts[2]);
    return seq;
}

// Two parts at once, so both start on the first frame.
Sequence Joined(Scene& scene, Node* node, std::vector<Tween>& parts) {
    parts = {Tweens::Scale(node, 1.4f, 0.3f).SetEase(Ease::OutCubic), Tweens::LocalMoveY(node, 2, 0.2f)};
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(parts[0]).Join(parts[1]);
    return seq;
}

struct StepCase {
    const char* name;
    ChainTwins::Build build;
    int loops;
    std::vector<float> steps;  // repeated until the sequence has ended
    int restartAt = -1;        // the frame before which both sequences restart
    bool tied = false;         // tied to its node, as a badge's pulse is: it may wait while hidden
    bool kept = false;         // not killed when it ends, so the restart plays it again
};

// Uneven frames, frames landing exactly on every hand-over, long frames crossing several parts,
// a sequence that loops forever: the part under way and the parts waiting behind it end up
// exactly where the full step puts them.
TEST(ChainTest, PartUnderWayStepsLikeTheFullStep) {
    const std::vector<StepCase> cases = {
        {"squash, uneven frames", Squash, 1, {0.016f, 0.0173f, 0.0186f, 0.0199f}},
        {"squash, frames on the hand-over", Squash, 1, {0.125f}},
        {"squash, endless", Squash, -1, {0.016f, 0.0173f, 0.0186f}},
        {"squash, restarted half way", Squash, 1, {0.016f, 0.0173f}, 17},
        {"gapped squash, uneven frames", GappedSquash, 2, {0.016f, 0.0173f, 0.0186f, 0.0199f}},
        {"gapped squash, restarted in the gap", GappedSquash, 1, {0.02f}, 16},
        {"mixed, uneven frames", Mixed, 1, {0.016f, 0.0173f, 0.0186f, 0.0199f, 0.0212f}},
        {"mixed, frames on the hand-overs", Mixed, 2, {0.05f, 0.0625f, 0.0125f}},
        {"mixed, long frames", Mixed, 3, {0.02f, 0.61f, 0.017f, 0.33f}},
        {"squash tied to its node, endless", Squash, -1, {0.016f, 0.0173f, 0.0186f}, -1, true},
        {"gapped squash tied to its node", GappedSquash, 4, {0.016f, 0.0173f, 0.0186f, 0.0199f}, -1, true},
        {"hop, uneven frames", Hop, 1, {0.016f, 0.0173f, 0.0186f, 0.0199f}},
        {"hop, frames on the hand-overs", Hop, 1, {0.15f}},
        {"hop, endless", Hop, -1, {0.0171f, 0.0163f}},
        {"hop, endless, frames on the hand-overs", Hop, -1, {0.15f}},
        {"squash, endless, frames on the hand-over", Squash, -1, {0.125f}},
        {"squash, endless, frames across a loop end", Squash, 5, {0.016f, 0.44f, 0.0173f}},
        {"hop, a frame across a whole part", Hop, 1, {0.016f, 0.52f}},
        {"hop kept after its end, restarted", Hop, 1, {0.0173f, 0.0159f}, 100, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChainTwins t([&](Scene& s, Node* n, std::vector<Tween>& parts) {
            Sequence seq = c.build(s, n, parts);
            if (c.loops != 1) seq.SetLoops(c.loops, LoopType::Restart);
            if (c.tied) seq.SetTarget(n);
            if (c.kept) seq.SetAutoKill(false);
            return seq;
        });
        for (int frame = 0; frame < 400 && t.plainSeq.IsActive(); ++frame) {
            if (frame == c.restartAt) {
                t.fastSeq.Restart();
                t.plainSeq.Restart();
            }
            t.Step(c.steps[frame % c.steps.size()]);
            if (frame % 7 == 6) t.ExpectSameAnswers();  // now and then, or `fast` would never be fast
        }
        t.ExpectSameAnswers();
    }
}

// Callbacks of a part run from the full step and may change the parts after it.
TEST(ChainTest, CallbacksOfAPartChangeWhatFollows) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Tween>&, Sequence&)> onFirstEnd;
    };
    const std::vector<Case> cases = {
        {"kills the next part", [](std::vector<Tween>& parts, Sequence&) { parts[1].Kill(); }},
        {"completes the next part", [](std::vector<Tween>& parts, Sequence&) { parts[1].Complete(); }},
        {"kills the sequence", [](std::vector<Tween>&, Sequence& seq) { seq.Kill(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Tween>* partsOf[2] = {};
        Sequence* seqOf[2] = {};
        int built = 0;
        ChainTwins t([&](Scene& s, Node* n, std::vector<Tween>& parts) {
            Sequence seq = Mixed(s, n, parts);
            const int which = built++;
            parts[0].OnComplete([&, which] { c.onFirstEnd(*partsOf[which], *seqOf[which]); });
            return seq;
        });
        partsOf[0] = &t.fastParts;
        partsOf[1] = &t.plainParts;
        seqOf[0] = &t.fastSeq;
        seqOf[1] = &t.plainSeq;
        for (int frame = 0; frame < 120; ++frame) t.Step(0.016f + 0.0013f * static_cast<float>(frame % 5));
        t.ExpectSameAnswers();
    }
}

// A sequence ending with callbacks of its own ends through the full step; one without ends
// in the short one. Either way the frame it ends on and its last writes are the full step's.
TEST(ChainTest, SequenceEndsOnTheSameFrameWithOrWithoutItsOwnCallback) {
    for (const bool withCallback : {false, true}) {
        SCOPED_TRACE(withCallback ? "with a callback" : "without");
        int ended[2] = {};
        int built = 0;
        ChainTwins t([&](Scene& s, Node* n, std::vector<Tween>& parts) {
            Sequence seq = Hop(s, n, parts);
            if (withCallback) seq.OnComplete([&ended, which = built] { ++ended[which]; });
            ++built;
            return seq;
        });
        int frames[2] = {};
        for (int frame = 0; frame < 120; ++frame) {
            t.Step(0.0161f + 0.0011f * static_cast<float>(frame % 3));
            if (t.fastSeq.IsActive()) frames[0] = frame + 1;
            if (t.plainSeq.IsActive()) frames[1] = frame + 1;
        }
        t.ExpectSameAnswers();
        EXPECT_EQ(frames[0], frames[1]);
        EXPECT_GT(frames[0], 0);
        EXPECT_LT(frames[0], 120);
        EXPECT_EQ(ended[0], withCallback ? 1 : 0);
        EXPECT_EQ(ended[1], ended[0]);
    }
}

// A sequence's first frame starts its parts in a short step unless a part has a callback:
// `plain` gets a callback that does nothing, so its first frame, hand-overs and end all take
// the full step. First frames inside the first part, on and across a hand-over, behind a delay.
TEST(ChainTest, FirstFrameStartsThePartsLikeTheFullStep) {
    struct Case {
        const char* name;
        ChainTwins::Build build;
        float delay;
        std::vector<float> steps;
    };
    const std::vector<Case> cases = {
        {"squash, a short first frame", Squash, 0, {0.016f}},
        {"squash, a first frame of no time", Squash, 0, {0, 0.017f}},
        {"squash, a first frame on the hand-over", Squash, 0, {0.25f, 0.016f}},
        {"squash, a first frame into the second half", Squash, 0, {0.31f, 0.016f}},
        {"gapped squash, a first frame into the gap", GappedSquash, 0, {0.3f, 0.016f}},
        {"hop, a first frame into the move", Hop, 0, {0.4f, 0.0173f}},
        {"hop behind a delay", Hop, 0.05f, {0.0173f, 0.016f}},
        {"mixed, a first frame into the delayed part", Mixed, 0, {0.42f, 0.016f}},
        {"joined parts, both under way", Joined, 0, {0.016f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int built = 0;
        ChainTwins t([&](Scene& s, Node* n, std::vector<Tween>& parts) {
            Sequence seq = c.build(s, n, parts);
            if (built++ == 1) parts.back().OnComplete([] {});
            if (c.delay > 0) seq.SetDelay(c.delay);
            return seq;
        });
        for (int frame = 0; frame < 200 && t.plainSeq.IsActive(); ++frame) {
            t.Step(c.steps[std::min<size_t>(frame, c.steps.size() - 1)]);
            t.ExpectSameAnswers();
        }
        EXPECT_FALSE(t.fastSeq.IsActive());
    }
}

}  // namespace
