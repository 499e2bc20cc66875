#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphic.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "TweenScene.h"

using namespace engine;

namespace {

struct Swatch : Graphic {
    void Draw(DrawContext&) override {}
};

using TweenTest = TweenScene;

// Every kind of target, eased or not, ends exactly on its end value whatever the frame steps.
TEST_F(TweenTest, LandsExactlyOnEndValuesUnderUnevenSteps) {
    for (float step : {0.016f, 0.05f, 0.3f, 0.7f}) {
        SCOPED_TRACE(step);
        Node* ui = scene.root().AddChild("ui");
        ui->editRect().anchoredPosition = {3, 4};
        auto* swatch = node->AddComponent<Swatch>();
        node->setPosition({0.3f, 0.1f, 0});
        node->setLocalScale(0.1f);
        float value = 0.2f;
        int completions = 0;
        Tweens::Move(node, {1.7f, -2.3f, 0.5f}, 1).SetEase(Ease::OutElastic).OnComplete([&] { ++completions; });
        Tweens::Scale(node, 0.7f, 0.9f).SetEase(Ease::OutBack);
        Tweens::AnchorPosY(ui, -11.1f, 0.45f).SetEase(Ease::InOutSine);
        Tweens::Fade(swatch, 0.3f, 0.6f).SetEase(Ease::OutBounce);
        Tweens::To(scene, [&] { return value; }, [&](float v) { value = v; }, 0.9f, 1).SetEase(Ease::OutCirc);
        Run(1.0f, step);
        EXPECT_EQ(node->position(), (Vec3{1.7f, -2.3f, 0.5f}));
        EXPECT_EQ(node->localScale(), (Vec3{0.7f, 0.7f, 0.7f}));
        EXPECT_EQ(ui->rect().anchoredPosition, (Vec2{3, -11.1f}));  // x untouched
        EXPECT_EQ(swatch->color, (Color{1, 1, 1, 0.3f}));
        EXPECT_EQ(value, 0.9f);
        EXPECT_EQ(completions, 1);
        Run(1.0f, step);
        EXPECT_EQ(completions, 1);
        ui->Destroy();
        node->RemoveComponent(swatch);
    }
}

// The runner writes the field's common properties itself; a Tweens::To twin writing the same
// property through its setter takes the general write. Both must agree to the bit on every
// frame: the first, inside loops, across loop ends and backwards in a yoyo.
TEST(TweenWrites, DirectWritesMatchTheGeneralWrite) {
    struct Case {
        const char* name;
        std::function<Tween(Node*, Swatch*)> make;
        std::function<void(Tween&)> timing;  // given to both
        std::function<float(Node*, Swatch*)> get;
        std::function<void(Node*, Swatch*, float)> set;
        float to;
        std::function<float(Node*, Swatch*)> compared;
    };
    auto localX = [](Node* n, Swatch*) { return n->localPosition().x; };
    auto localY = [](Node* n, Swatch*) { return n->localPosition().y; };
    const std::vector<Case> cases = {
        {"scale, yoyo loops", [](Node* n, Swatch*) { return Tweens::Scale(n, 1.6f, 0.37f); },
         [](Tween& t) { t.SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo); },
         [](Node* n, Swatch*) { return n->localScale().x; }, [](Node* n, Swatch*, float v) { n->setLocalScale(v); },
         1.6f, [](Node* n, Swatch*) { return n->localScale().z; }},
        {"world move, delayed", [](Node* n, Swatch*) { return Tweens::Move(n, {2.9f, 2.9f, 2.9f}, 0.61f); },
         [](Tween& t) { t.SetDelay(0.07f).SetEase(Ease::OutElastic); },
         [](Node* n, Swatch*) { return n->position().x; },
         [](Node* n, Swatch*, float v) { n->setPosition({v, v, v}); }, 2.9f, localX},
        {"world rise, default ease", [](Node* n, Swatch*) { return Tweens::MoveY(n, -3.3f, 0.5f); },
         [](Tween& t) { t.SetLoops(2); }, [](Node* n, Swatch*) { return n->position().y; },
         [](Node* n, Swatch*, float v) {
             Vec3 p = n->position();
             p.y = v;
             n->setPosition(p);
         },
         -3.3f, localY},
        {"fade, restart loops", [](Node*, Swatch* s) { return Tweens::Fade(s, 0.15f, 0.29f); },
         [](Tween& t) { t.SetLoops(3); }, [](Node*, Swatch* s) { return s->color.a; },
         [](Node*, Swatch* s, float v) { s->color.a = v; }, 0.15f, [](Node*, Swatch* s) { return s->color.a; }},
    };
    Log::SetEcho(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Node* sides[2] = {};
        Swatch* swatches[2] = {};
        for (int i = 0; i < 2; ++i) {
            // A scaled, shifted parent, so world writes go through its inverse.
            Node* parent = scene.root().AddChild("parent");
            parent->setLocalPosition({0.3f, -1.7f, 0.2f});
            parent->setLocalScale(Vec3{1.25f, 0.8f, 1});
            sides[i] = parent->AddChild("n");
            sides[i]->setPosition({0.4f, 0.4f, 0.4f});
            swatches[i] = sides[i]->AddComponent<Swatch>();
        }
        Node* general = sides[1];
        Swatch* gs = swatches[1];
        Tween made = c.make(sides[0], swatches[0]);
        Tween twin = Tweens::To(scene, [&] { return c.get(general, gs); }, [&](float v) { c.set(general, gs, v); }, c.to,
                                made.Duration());
        twin.SetTarget(general);
        c.timing(made);
        c.timing(twin);
        for (int frame = 0; frame < 200 && made.IsActive(); ++frame) {
            scene.Frame(0.016f + 0.0013f * static_cast<float>(frame % 5));
            ASSERT_EQ(c.compared(sides[0], swatches[0]), c.compared(general, gs)) << "frame " << frame;
        }
        EXPECT_FALSE(made.IsActive());
        EXPECT_FALSE(twin.IsActive());
    }
}

TEST_F(TweenTest, CompletesOnTheFrameItsDurationIsReached) {
    bool done = false;
    Tweens::Move(node, {1, 0, 0}, 1).OnComplete([&] { done = true; });
    for (int i = 0; i < 62; ++i) scene.Frame(0.016f);  // 0.992 s
    EXPECT_FALSE(done);
    EXPECT_LT(node->position().x, 1);
    scene.Frame(0.016f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    Tweens::To(scene, [&] { return value; }, [&](float v) { value = v; }, 1, 1);
    scene.Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
}

// The start value is read when the tween first runs, after its delay.
TEST_F(TweenTest, DelayWaitsAndStartsFromTheValueAtThatMoment) {
    Tweens::LocalMoveX(node, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    scene.Frame(0.25f);
    EXPECT_EQ(node->localPosition().x, 0);
    node->setLocalPosition({4, 0, 0});
    scene.Frame(0.25f);  // delay over, nothing played yet
    EXPECT_FLOAT_EQ(node->localPosition().x, 4);
    scene.Frame(0.5f);
    EXPECT_FLOAT_EQ(node->localPosition().x, 7);
    scene.Frame(0.6f);
    EXPECT_EQ(node->localPosition().x, 10);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    node->setPosition({1, 2, 0});
    Tweens::MoveY(node, 2, 0.5f).SetRelative();
    Run(0.5f, 0.05f);
    EXPECT_EQ(node->position(), (Vec3{1, 4, 0}));
}

struct LoopCase {
    int loops;
    LoopType type;
    float step;
    float run;
    int steps;
    bool complete;
    float value;
};

TEST_F(TweenTest, LoopsFireEveryLoopEndEvenInOneLargeStep) {
    const LoopCase cases[] = {
        {3, LoopType::Yoyo, 0.016f, 3.0f, 3, true, 1},     // forth, back, forth
        {2, LoopType::Yoyo, 0.3f, 2.0f, 2, true, 0},       // ends where it began
        {3, LoopType::Restart, 0.05f, 3.0f, 3, true, 1},
        {4, LoopType::Yoyo, 10.0f, 10.0f, 4, true, 0},     // one huge step
        {-1, LoopType::Yoyo, 0.3f, 2.4f, 2, false, 0.4f},  // forever: 2 ends, forth again
        {-1, LoopType::Restart, 2.5f, 2.5f, 2, false, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, step " << c.step);
        Scene s;
        float value = 0;
        int steps = 0, completes = 0;
        Tween t = Tweens::To(s, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        for (double e = 0; e < c.run - 1e-6; e += c.step) s.Frame(c.step);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, c.complete ? 1 : 0);
        EXPECT_EQ(t.IsActive(), !c.complete);
        EXPECT_NEAR(value, c.value, 1e-4);
    }
}

TEST_F(TweenTest, DelayAppliesToTheFirstLoopOnly) {
    int steps = 0;
    Tweens::Scale(node, 2, 1).SetDelay(0.6f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Run(1.5f, 0.1f);
    EXPECT_EQ(steps, 0);
    Run(0.1f, 0.1f);  // 1.6 s
    EXPECT_EQ(steps, 1);
    Run(1.0f, 0.1f);  // 2.6 s
    EXPECT_EQ(steps, 2);
}

TEST_F(TweenTest, KillCompleteAndPause) {
    bool done = false;
    Tween t = Tweens::Move(node, {5, 0, 0}, 1).OnComplete([&] { done = true; });
    scene.Frame(0.1f);
    t.Pause();
    Vec3 held = node->position();
    scene.Frame(0.5f);
    EXPECT_EQ(node->position(), held);
    t.Play();
    scene.Frame(0.1f);
    EXPECT_GT(node->position().x, held.x);

    t.Kill(true);  // jumps to the end and reports it
    EXPECT_TRUE(done);
    EXPECT_EQ(node->position(), (Vec3{5, 0, 0}));
    EXPECT_FALSE(t.IsActive());

    done = false;
    Tween u = Tweens::Move(node, {9, 0, 0}, 1).OnComplete([&] { done = true; });
    scene.Frame(0.5f);
    u.Kill();
    Vec3 stopped = node->position();
    scene.Frame(1);
    EXPECT_FALSE(done);
    EXPECT_EQ(node->position(), stopped);

    Tween().SetEase(Ease::Linear).Kill();  // empty handles ignore everything
}

TEST_F(TweenTest, KillAllByTarget) {
    Node* other = scene.root().AddChild("other");
    auto* swatch = other->AddComponent<Swatch>();
    bool completed = false;
    Tweens::Move(node, {1, 1, 0}, 1);
    Tweens::Scale(node, 3, 1).OnComplete([&] { completed = true; });
    Tween fade = Tweens::Fade(swatch, 0, 1);
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(Tweens::Scale(other, 2, 1)).Append(Tweens::Rotate(node, 90, 1));
    scene.Frame(0.2f);

    EXPECT_TRUE(Tweens::IsTweening(node));
    EXPECT_EQ(Tweens::KillAll(node, true), 3);  // both tweens and the sequence with a part on it
    EXPECT_TRUE(completed);
    EXPECT_EQ(node->localScale(), (Vec3{3, 3, 3}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(node));
    EXPECT_TRUE(fade.IsActive());
    EXPECT_EQ(Tweens::KillAll(swatch), 1);
    EXPECT_FALSE(fade.IsActive());
}

// Completions run in the order the tweens were made, whatever order they were tied to the
// target in; a tween tied elsewhere since is left alone, even after its old target's kill, and
// a completion may kill by another target in the middle.
TEST_F(TweenTest, KillAllCompletesInTheOrderTweensWereMade) {
    Node* other = scene.root().AddChild("other");
    Node* third = scene.root().AddChild("third");
    std::vector<std::string> log;
    float value = 0;
    Tween early = Tweens::To(scene, [&] { return value; }, [&](float v) { value = v; }, 1, 1).OnComplete([&] {
        log.push_back("early");
    });
    Tweens::Move(node, {1, 0, 0}, 1).OnComplete([&] {
        log.push_back("move");
        EXPECT_EQ(Tweens::KillAll(third, true), 1);
    });
    Tweens::Scale(third, 2, 1).OnComplete([&] { log.push_back("third"); });
    Tween moved = Tweens::Rotate(node, 30, 1).OnComplete([&] { log.push_back("moved away"); });
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(Tweens::Scale(other, 2, 1)).Append(Tweens::MoveY(node, 3, 1)).OnComplete([&] { log.push_back("seq"); });
    early.SetTarget(node);  // made first, tied last
    moved.SetTarget(other);
    scene.Frame(0.2f);

    EXPECT_EQ(Tweens::KillAll(node, true), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "move", "third", "seq"}));
    EXPECT_TRUE(moved.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(node));
    EXPECT_TRUE(Tweens::IsTweening(other));
    EXPECT_EQ(Tweens::KillAll(other), 1);
    scene.Frame(0.1f);  // the sweep frees them; ASan reports a stale key entry touched after
    EXPECT_FALSE(Tweens::IsTweening(other));
    EXPECT_EQ(Tweens::KillAll(node), 0);
}

// Targets come and go by the thousand (pop-ups, pooled cells): the index of the gone ones is
// cleared now and then, and the tweens of those still tweening stay reachable.
TEST_F(TweenTest, KillAllFindsTargetsAfterManyOthersCameAndWent) {
    std::vector<Node*> gone;
    for (int i = 0; i < 1500; ++i) gone.push_back(scene.root().AddChild("n" + std::to_string(i)));
    Tweens::Scale(node, 2, 1);
    for (Node* n : gone) Tweens::Scale(n, 2, 0.01f);
    scene.Frame(0.02f);
    scene.Frame(0.02f);  // the short ones are freed
    Tweens::Scale(gone[7], 3, 1);
    EXPECT_TRUE(Tweens::IsTweening(node));
    EXPECT_FALSE(Tweens::IsTweening(gone[8]));
    EXPECT_EQ(Tweens::KillAll(gone[7]), 1);
    EXPECT_EQ(Tweens::KillAll(node), 1);
    EXPECT_EQ(scene.Provide<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenUntouched) {
    auto* swatch = node->AddComponent<Swatch>();
    Node* doomed = scene.root().AddChild("doomed");
    bool called = false;
    Tween move = Tweens::Move(node, {3, 0, 0}, 1).OnComplete([&] { called = true; });
    Tween fade = Tweens::Fade(swatch, 0, 1).OnComplete([&] { called = true; });
    Sequence seq = Tweens::MakeSequence(scene);
    seq.Append(Tweens::Scale(doomed, 2, 0.5f)).AppendCallback([&] { called = true; });
    scene.Frame(0.1f);
    node->Destroy();
    doomed->Destroy();
    scene.Frame(2);  // ASan reports any touch of freed nodes
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    Node* other = scene.root().AddChild("other");
    int steps = 0;
    Tween self;
    self = Tweens::Scale(node, 2, 0.2f).SetLoops(-1).OnStepComplete([&] {
        ++steps;
        self.Kill();
    });
    Tween victim = Tweens::Move(other, {1, 0, 0}, 1);
    Tween spawned;
    Tweens::DelayedCall(scene, 0.1f, [&] {
        victim.Kill();
        spawned = Tweens::Move(other, {-1, 0, 0}, 0.1f);
    });
    Run(1.0f, 0.05f);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(other->position(), (Vec3{-1, 0, 0}));
}

// Clearing every tween from inside a callback of the step: the rest of the step leaves them
// alone, and none is touched after it.
TEST_F(TweenTest, KillingEverythingFromACallbackStopsTheRestOfTheStep) {
    Node* other = scene.root().AddChild("other");
    auto* runner = &scene.Provide<TweenRunner>();
    Tween first = Tweens::DelayedCall(scene, 0.1f, [&] { runner->KillEverything(); });
    Tween later = Tweens::MoveX(other, 5, 1).SetEase(Ease::Linear);
    scene.Frame(0.1f);  // ASan reports a tween used after it was dropped
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(other->position().x, 0);
    EXPECT_EQ(runner->activeCount(), 0);
    scene.Frame(0.1f);
    EXPECT_EQ(other->position().x, 0);
}

// A completion run by KillAll may clear every tween and make new ones: those already killed
// are not counted again, and the new ones play on.
TEST_F(TweenTest, KillAllSurvivesACompletionThatClearsTheRunner) {
    Node* other = scene.root().AddChild("other");
    auto* runner = &scene.Provide<TweenRunner>();
    Tween fresh;
    Tweens::MoveX(node, 4, 1).OnComplete([&] {
        runner->KillEverything();
        fresh = Tweens::MoveX(other, 2, 0.5f).SetEase(Ease::Linear);
    });
    Tweens::Scale(node, 2, 1);
    scene.Frame(0.1f);
    EXPECT_EQ(Tweens::KillAll(node, true), 1);  // ASan reports a tween used after it was dropped
    EXPECT_EQ(node->position().x, 4);
    EXPECT_TRUE(fresh.IsActive());
    scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(other->position().x, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    Node* other = scene.root().AddChild("other");
    scene.time().setTimeScale(0);
    Tweens::MoveX(node, 1, 0.5f);
    Tweens::MoveX(other, 1, 0.5f).SetUpdate(true);
    Run(0.5f, 0.1f);
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(other->position().x, 1);
}

TEST_F(TweenTest, AnchorPosOnANonUiNodeIsRefused) {
    Tween t = Tweens::AnchorPos(node, {1, 1}, 1);
    EXPECT_FALSE(t.valid());
    EXPECT_FALSE(node->isUI());
}

}  // namespace

// Tweens find their scene's runner from the last one used: one made in another scene, or
// after the runner was destroyed, must still play on its own scene's live runner.
TEST(TweenRunnerOfScene, EachSceneAndEachNewRunnerPlaysItsOwnTweens) {
    Log::SetEcho(false);
    Scene a, b;
    Node* na = a.root().AddChild("a");
    Node* nb = b.root().AddChild("b");
    Tweens::MoveX(na, 1, 0.1f);
    Tweens::MoveX(nb, 1, 0.1f);
    a.Frame(0.2f);
    EXPECT_FLOAT_EQ(na->position().x, 1);
    EXPECT_FLOAT_EQ(nb->position().x, 0);  // b's tween waits for b's frame
    b.Frame(0.2f);
    EXPECT_FLOAT_EQ(nb->position().x, 1);

    a.FindObjectOfType<TweenRunner>()->node()->Destroy();
    Tween again = Tweens::MoveX(na, 3, 0.1f);
    ASSERT_NE(a.FindObjectOfType<TweenRunner>(), nullptr);
    a.Frame(0.2f);
    EXPECT_FLOAT_EQ(na->position().x, 3);
    EXPECT_TRUE(again.IsComplete() || !again.IsActive());
}
