#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphic.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Swatch : Graphic {
    void Draw(DrawContext&) override {}
};

// Runs a hook in its Update, before the tween step of the same frame.
struct OnUpdate : Component {
    std::function<void()> fn;
    void Update(float) override {
        if (fn) fn();
    }
};

enum class Shape { Pulse, YoyoPulse, YoyoMove, Fade };

// Two copies of one timeline in one scene: `seen` always shown, `hid` under a parent the test
// hides. Whatever `hid` skipped while hidden, both must agree to the bit once it is shown.
struct Twins {
    Scene scene;
    Node* cover = scene.root().AddChild("cover");
    Node* seen = scene.root().AddChild("seen");
    Node* hid = cover->AddChild("hid");
    Sequence seenSeq, hidSeq;
    Tween seenTween, hidTween;
    int frame = 0;

    explicit Twins(Shape shape, int loops = -1) {
        Log::SetEcho(false);
        Build(seen, shape, loops, seenSeq, seenTween);
        Build(hid, shape, loops, hidSeq, hidTween);
    }
    void Build(Node* node, Shape shape, int loops, Sequence& seq, Tween& tween) {
        switch (shape) {
            case Shape::Pulse:
            case Shape::YoyoPulse:
                seq = Tweens::MakeSequence(scene);
                seq.Append(Tweens::Scale(node, Vec3{1.2f, 1.2f, 1}, 0.25f))
                    .Append(Tweens::Scale(node, Vec3{1, 1, 1}, 0.25f))
                    .SetLoops(loops, shape == Shape::Pulse ? LoopType::Restart : LoopType::Yoyo)
                    .SetTarget(node);
                tween = seq;
                break;
            case Shape::YoyoMove:
                tween = Tweens::LocalMove(node, {3.7f, -1.1f, 0}, 0.7f).SetEase(Ease::InOutSine).SetLoops(loops, LoopType::Yoyo);
                break;
            case Shape::Fade:
                tween = Tweens::Fade(node->AddComponent<Swatch>(), 0.1f, 0.45f).SetLoops(loops);
                break;
        }
    }
    // Uneven steps, as a real frame clock gives.
    void Step() { scene.Frame(0.016f + 0.0013f * static_cast<float>(++frame % 5)); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void ExpectSame() const {
        EXPECT_EQ(seen->localScale(), hid->localScale());
        EXPECT_EQ(seen->position(), hid->position() - cover->position());
        auto* a = seen->GetComponent<Swatch>();
        auto* b = hid->GetComponent<Swatch>();
        if (a && b) {
            EXPECT_EQ(a->color, b->color);
        }
    }
    void ExpectSameAnswers() const {
        EXPECT_EQ(seenTween.Elapsed(), hidTween.Elapsed());
        EXPECT_EQ(seenTween.CompletedLoops(), hidTween.CompletedLoops());
        EXPECT_EQ(seenTween.IsActive(), hidTween.IsActive());
        EXPECT_EQ(seenTween.IsPlaying(), hidTween.IsPlaying());
        EXPECT_EQ(seenTween.IsComplete(), hidTween.IsComplete());
    }
    // A snapshot of everything the hidden copy writes.
    std::string Look() const {
        auto s = hid->localScale();
        auto p = hid->position();
        auto* g = hid->GetComponent<Swatch>();
        return std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(p.x) + " " +
               std::to_string(p.y) + " " + (g ? std::to_string(g->color.a) : "");
    }
};

// Hidden for a few frames, across a loop end, across many, for an hour: once shown, the
// copy that waited stands exactly where the one that played stands, frame after frame.
TEST(HiddenTweenTest, ShownAgainItMatchesOneThatPlayedAllAlong) {
    for (Shape shape : {Shape::Pulse, Shape::YoyoPulse, Shape::YoyoMove, Shape::Fade}) {
        for (int hidden : {1, 9, 31, 200, 60 * 60 * 60}) {
            SCOPED_TRACE("shape " + std::to_string(static_cast<int>(shape)) + ", hidden " + std::to_string(hidden));
            Twins t(shape);
            t.Steps(45);  // a loop has ended: every part has read its start value
            t.cover->SetActive(false);
            t.Step();
            const std::string frozen = t.Look();
            t.Steps(hidden - 1);
            // Nothing was written while hidden, unless every step is the full one.
            if (!TweenRunner::FullStepOnlyByDefault()) {
                EXPECT_EQ(t.Look(), frozen);
            }
            t.cover->SetActive(true);
            for (int i = 0; i < 40; ++i) {
                t.Step();
                t.ExpectSame();
            }
            t.ExpectSameAnswers();
        }
    }
}

// Shown by a component's Update: the tween step of that same frame already renders it.
TEST(HiddenTweenTest, ShownDuringUpdateIsRenderedThatFrame) {
    Twins t(Shape::Pulse);
    t.Steps(45);
    t.cover->SetActive(false);
    t.Steps(77);
    auto* hook = t.scene.root().AddChild("hook")->AddComponent<OnUpdate>();
    hook->fn = [&] { t.cover->SetActive(true); };
    t.Step();
    t.ExpectSame();
    hook->fn = nullptr;
    t.Steps(3);
    t.ExpectSame();
}

// Asked while hidden, a timeline answers as if it had played; asking changes nothing after.
TEST(HiddenTweenTest, QueriesWhileHiddenAnswerAsIfPlayed) {
    Twins t(Shape::Pulse);
    t.Steps(45);
    t.cover->SetActive(false);
    for (int i = 0; i < 70; ++i) {
        t.Step();
        if (i % 7 == 0) t.ExpectSameAnswers();
    }
    t.cover->SetActive(true);
    t.Step();
    t.ExpectSame();
}

// What a handle does to a hidden timeline lands as it would have on one that played.
TEST(HiddenTweenTest, HandleCallsWhileHiddenMatch) {
    struct Case {
        const char* name;
        int loops;
        std::function<void(Tween&)> act;
        std::function<void(Tween&)> later;  // a few frames after, still hidden
    };
    const Case cases[] = {
        {"pause, play", -1, [](Tween& w) { w.Pause(); }, [](Tween& w) { w.Play(); }},
        {"pause", -1, [](Tween& w) { w.Pause(); }, nullptr},
        {"kill", -1, [](Tween& w) { w.Kill(); }, nullptr},
        {"kill completing", 5, [](Tween& w) { w.Kill(true); }, nullptr},
        {"complete endless", -1, [](Tween& w) { w.Complete(); }, nullptr},
        {"restart", -1, [](Tween& w) { w.Restart(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Twins t(Shape::Pulse, c.loops);
        t.Steps(45);
        t.cover->SetActive(false);
        t.Steps(47);
        c.act(t.seenTween);
        c.act(t.hidTween);
        t.Steps(13);
        if (c.later) {
            c.later(t.seenTween);
            c.later(t.hidTween);
        }
        t.Steps(45);
        t.cover->SetActive(true);
        for (int i = 0; i < 10; ++i) {
            t.Step();
            t.ExpectSame();
        }
        t.ExpectSameAnswers();
    }
}

// A hidden timeline still ends on time: dropped on the same frame, on the same values.
TEST(HiddenTweenTest, EndsWhileHiddenOnTheSameFrame) {
    Twins t(Shape::Pulse, 7);  // 3.5 s
    t.Steps(45);
    t.cover->SetActive(false);
    auto* runner = t.scene.FindObjectOfType<TweenRunner>();
    while (t.seenTween.IsActive()) {
        t.Step();
        EXPECT_EQ(t.seenTween.IsActive(), t.hidTween.IsActive());
        ASSERT_LT(t.frame, 1000);
    }
    EXPECT_EQ(runner->activeCount(), 0);
    t.cover->SetActive(true);
    t.ExpectSame();
}

TEST(HiddenTweenTest, TargetDestroyedWhileHiddenStopsIt) {
    Twins t(Shape::Pulse);
    t.Steps(45);
    t.cover->SetActive(false);
    t.Steps(10);
    t.hid->Destroy();
    t.Steps(2);  // ASan reports a look at the freed node
    EXPECT_FALSE(t.hidTween.IsActive());
    EXPECT_EQ(t.scene.FindObjectOfType<TweenRunner>()->activeCount(), 1);
}

// A callback could watch the hidden timeline, so one that has one is played all along.
TEST(HiddenTweenTest, CallbacksKeepPlayingWhileHidden) {
    Twins t(Shape::Pulse);
    int seenLoops = 0, hidLoops = 0, part = 0;
    t.seenSeq.OnStepComplete([&] { ++seenLoops; });
    t.hidSeq.OnStepComplete([&] { ++hidLoops; });
    t.Steps(45);
    t.cover->SetActive(false);
    for (int i = 0; i < 100; ++i) {
        t.Step();
        EXPECT_EQ(seenLoops, hidLoops);
    }
    EXPECT_GT(hidLoops, 2);

    // An inserted callback, and one set on a part of a timeline already waiting.
    Sequence inserted = Tweens::MakeSequence(t.scene);
    inserted.Append(Tweens::Scale(t.hid, 2, 0.1f)).AppendCallback([&] { ++part; }).SetLoops(-1);
    t.Steps(30);
    EXPECT_GT(part, 2);
    int late = 0;
    Tween first = Tweens::Scale(t.hid, 3, 0.2f);
    Sequence waiting = Tweens::MakeSequence(t.scene);
    waiting.Append(first).Append(Tweens::Scale(t.hid, 1, 0.2f)).SetLoops(-1);
    t.Steps(40);
    first.OnStepComplete([&] { ++late; });
    t.Steps(60);
    EXPECT_GT(late, 2);
}

// Shown again, a timeline takes its old turn among the others: a tween made later on the same
// node, which went on playing while the timeline waited, still writes last.
TEST(HiddenTweenTest, ShownAgainItKeepsItsTurn) {
    for (int hidden : {1, 4, 30}) {
        SCOPED_TRACE("hidden " + std::to_string(hidden));
        Twins t(Shape::Pulse);
        t.Steps(45);
        Tweens::Scale(t.seen, 3, 2);
        Tweens::Scale(t.hid, 3, 2);
        t.Steps(3);
        t.cover->SetActive(false);
        t.Steps(hidden);
        t.cover->SetActive(true);
        for (int i = 0; i < 12; ++i) {
            t.Step();
            t.ExpectSame();
        }
    }
}

}  // namespace

// A world move goes through the parent as it stands when written: one whose parent moved
// between frames is played while hidden, so a kill leaves it where the frame left it.
TEST(HiddenTweenTest, WorldMovesKeepPlayingWhileHidden) {
    Scene scene;
    Node* shownCover = scene.root().AddChild("shown cover");
    Node* hiddenCover = scene.root().AddChild("hidden cover");
    Node* shown = shownCover->AddChild("shown");
    Node* hidden = hiddenCover->AddChild("hidden");
    Tween a = Tweens::Move(shown, {2, 1, 0}, 0.3f).SetLoops(-1, LoopType::Yoyo);
    Tween b = Tweens::Move(hidden, {2, 1, 0}, 0.3f).SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 30; ++i) scene.Frame(0.02f);
    hiddenCover->SetActive(false);
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    shownCover->setLocalPosition({5, 0, 0});
    hiddenCover->setLocalPosition({5, 0, 0});
    a.Kill();
    b.Kill();
    hiddenCover->SetActive(true);
    EXPECT_EQ(shown->localPosition(), hidden->localPosition());
}

// A tween started on a node whose pulse waits reads the value the pulse would have written,
// on the node itself (scale) and through it (a child's world move, a fade of its graphic).
TEST(HiddenTweenTest, ANewTweenOnAWaitingNodeStartsFromThePlayedValue) {
    for (Shape shape : {Shape::Pulse, Shape::YoyoMove, Shape::Fade}) {
        SCOPED_TRACE("shape " + std::to_string(static_cast<int>(shape)));
        Twins t(shape);
        t.Steps(45);
        t.cover->SetActive(false);
        t.Steps(17);
        auto start = [&](Node* node) {
            if (shape == Shape::Pulse) return Tweens::Scale(node, 2.f, 0.3f);
            if (shape == Shape::Fade) return Tweens::Fade(node->GetComponent<Swatch>(), 1.f, 0.3f);
            return Tweens::Move(node->AddChild("pin"), {5, 5, 0}, 0.3f);
        };
        // The pulse plays on underneath; the newer tween writes after it each frame.
        start(t.seen);
        start(t.hid);
        t.Step();
        t.cover->SetActive(true);
        for (int i = 0; i < 5; ++i) {
            t.Step();
            t.ExpectSame();
            if (shape == Shape::YoyoMove) {
                EXPECT_EQ(t.seen->child(0)->position(), t.hid->child(0)->position() - t.cover->position());
            }
        }
    }
}
