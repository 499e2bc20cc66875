#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using engine::Component;
using engine::Node;
using engine::Scene;

namespace {

std::vector<std::string>* gTrace = nullptr;

struct Tracer : Component {
    std::string tag;
    explicit Tracer(std::string t, int order = 0) : tag(std::move(t)) { setExecutionOrder(order); }
    void Rec(const char* what) { gTrace->push_back(tag + ":" + what); }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void Update(float) override { Rec("Update"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Rec(f ? "Focus" : "Unfocus"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gTrace = &trace;
        engine::Log::SetEcho(false);
    }
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
};

TEST_F(LifecycleTest, AwakeOnAddStartsBeforeAnyUpdateInOrder) {
    Scene scene;
    Node* a = scene.root().AddChild("a");
    a->AddComponent<Tracer>("late", 10);
    a->AddComponent<Tracer>("first", -100);
    a->AddComponent<Tracer>("mid");
    EXPECT_EQ(trace, (std::vector<std::string>{"late:Awake", "late:OnEnable", "first:Awake", "first:OnEnable",
                                               "mid:Awake", "mid:OnEnable"}));
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"first:Start", "mid:Start", "late:Start", "first:Update",
                                               "mid:Update", "late:Update"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeAndFollowsHierarchy) {
    Scene scene;
    Node* parent = scene.root().AddChild("p");
    parent->SetActive(false);
    Node* child = parent->AddChild("c");
    child->AddComponent<Tracer>("c");
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    scene.Frame(0.016f);
    EXPECT_TRUE(trace.empty());

    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:Start", "c:Update"}));
    trace.clear();
    parent->SetActive(false);
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:OnDisable"}));
    trace.clear();
    parent->SetActive(true);
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c:OnEnable", "c:Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update(float) override {
            if (!done) node()->AddComponent<Tracer>("spawned");
            done = true;
        }
        bool done = false;
    };
    Scene scene;
    scene.root().AddChild("s")->AddComponent<Spawner>();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"spawned:Awake", "spawned:OnEnable"}));
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"spawned:Start", "spawned:Update"}));
}

TEST_F(LifecycleTest, DestroyDuringFrameIsSafeAndDisablesFirst) {
    struct Killer : Component {
        Node* victim = nullptr;
        void Update(float) override {
            if (victim) victim->Destroy();
            victim = nullptr;
        }
    };
    Scene scene;
    Node* victim = scene.root().AddChild("victim");
    victim->AddComponent<Tracer>("v");
    auto token = victim->lifetime();
    // The killer runs first, so the victim's Update must not run after its destruction.
    auto* k = scene.root().AddChild("k")->AddComponent<Killer>();
    k->setExecutionOrder(-1);
    scene.Frame(0.016f);  // both start, both update
    trace.clear();
    k->victim = victim;
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"v:OnDisable", "v:OnDestroy"}));
    EXPECT_TRUE(token.expired());
    EXPECT_EQ(scene.Find("victim"), nullptr);
}

// The frame keeps lists of the enabled components; switching them on and off mid-step must
// keep execution order and never call a disabled one.
TEST_F(LifecycleTest, EnablingAndDisablingDuringUpdateKeepsTheOrder) {
    struct Switcher : Tracer {
        using Tracer::Tracer;
        std::vector<std::pair<Component*, bool>> flips;
        void Update(float) override {
            Rec("Update");
            for (auto& [c, on] : flips) c->setEnabled(on);
            flips.clear();
        }
    };
    struct LateOnly : Component {
        void LateUpdate(float) override { gTrace->push_back("late:LateUpdate"); }
    };
    Scene scene;
    Node* n = scene.root().AddChild("n");
    auto* early = n->AddComponent<Tracer>("early", -10);
    auto* sw = n->AddComponent<Switcher>("switch", 0);
    auto* later = n->AddComponent<Tracer>("later", 10);
    auto* last = n->AddComponent<Tracer>("last", 20);
    n->AddComponent<LateOnly>();
    scene.Frame(0.016f);
    early->setEnabled(false);
    later->setEnabled(false);
    scene.Frame(0.016f);
    trace.clear();

    // Enabled mid-step: the one after the switch runs now, the one before from the next frame;
    // the one disabled mid-step is not called.
    sw->flips = {{early, true}, {later, true}, {last, false}};
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"switch:Update", "early:OnEnable", "later:OnEnable", "last:OnDisable",
                                               "later:Update", "late:LateUpdate"}));
    trace.clear();
    last->setEnabled(true);
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"last:OnEnable", "early:Update", "switch:Update", "later:Update",
                                               "last:Update", "late:LateUpdate"}));

    // A component disabling itself, and a node switched off, drop out at once.
    trace.clear();
    sw->flips = {{sw, false}};
    n->AddChild("child")->AddComponent<Tracer>("child");
    scene.Frame(0.016f);
    trace.clear();
    n->SetActive(false);
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"early:OnDisable", "later:OnDisable", "last:OnDisable", "child:OnDisable"}));
    trace.clear();
    n->SetActive(true);
    sw->setExecutionOrder(30);
    sw->setEnabled(true);
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"early:Update", "child:Update", "later:Update", "last:Update", "switch:Update",
                                               "late:LateUpdate"}));
}

// The first of a step leaving during its own call (one without an Update of its own on its
// first visit, one disabling itself) makes the step skip or repeat no one.
TEST_F(LifecycleTest, TheFirstOfAStepLeavingDuringItsCallSkipsNoOne) {
    struct Quitter : Tracer {
        using Tracer::Tracer;
        void Update(float) override {
            Rec("Update");
            setEnabled(false);
        }
    };
    struct Bare : Component {};
    Scene scene;
    Node* n = scene.root().AddChild("n");
    n->AddComponent<Bare>()->setExecutionOrder(-100);
    n->AddComponent<Quitter>("quit", -50);
    n->AddComponent<Tracer>("a");
    n->AddComponent<Tracer>("b", 10);
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"quit:Start", "a:Start", "b:Start", "quit:Update", "quit:OnDisable",
                                               "a:Update", "b:Update"}));
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Update", "b:Update"}));
}

// A sleeper keeps its enabled state and leaves the steps until woken: by a call (in this step
// when it comes later than the caller), at its frame, or by being enabled again.
TEST_F(LifecycleTest, ASleeperIsCalledAgainOnlyOnceWoken) {
    struct Waker : Tracer {
        using Tracer::Tracer;
        std::vector<Component*> wake;
        void Update(float) override {
            Rec("Update");
            for (auto* c : wake) c->Wake();
            wake.clear();
        }
    };
    Scene scene;
    Node* n = scene.root().AddChild("n");
    auto* early = n->AddComponent<Tracer>("early", -10);
    auto* waker = n->AddComponent<Waker>("waker");
    auto* late = n->AddComponent<Tracer>("late", 10);
    scene.Frame(0.016f);
    early->Sleep();
    late->Sleep();
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"waker:Update"}));
    EXPECT_TRUE(early->isActiveAndEnabled() && early->asleep());

    trace.clear();
    waker->wake = {early, late};
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"waker:Update", "late:Update"}));
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"early:Update", "waker:Update", "late:Update"}));

    // Due at a frame: called in that frame, in order; an earlier Wake or a disabling cancels it.
    const long long now = scene.time().frameCount();
    early->SleepUntilFrame(now + 2);
    late->SleepUntilFrame(now + 1);
    waker->SleepUntilFrame(now + 3);
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"late:Update"}));
    trace.clear();
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"early:Update", "late:Update"}));
    early->SleepUntilFrame(now + 4);
    early->Wake();
    early->SleepUntilFrame(now + 6);
    waker->setEnabled(false);
    waker->setEnabled(true);
    EXPECT_FALSE(waker->asleep());
    trace.clear();
    for (int i = 0; i < 4; ++i) scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"waker:Update", "late:Update", "waker:Update", "late:Update", "waker:Update",
                                               "late:Update", "early:Update", "waker:Update", "late:Update"}));

    // Destroyed with an alarm queued: the alarm goes with it; asleep while disabled is ignored.
    late->SleepUntilFrame(scene.time().frameCount() + 1);
    n->RemoveComponent(late);
    early->setEnabled(false);
    early->Sleep();
    early->setEnabled(true);
    trace.clear();
    scene.Frame(0.016f);
    scene.Frame(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"early:Update", "waker:Update", "early:Update", "waker:Update"}));
}

// Leaving and coming back inside its own call (asleep and woken, disabled and enabled) is no
// reason to be called a second time in the same step.
TEST_F(LifecycleTest, OneBackOnTheListInItsOwnCallIsNotCalledTwice) {
    struct Bouncer : Tracer {
        using Tracer::Tracer;
        bool viaEnable = false;
        void Update(float) override {
            Rec("Update");
            if (viaEnable) {
                setEnabled(false);
                setEnabled(true);
            } else {
                Sleep();
                Wake();
            }
        }
    };
    for (bool viaEnable : {false, true}) {
        Scene scene;
        Node* n = scene.root().AddChild("n");
        n->AddComponent<Tracer>("before", -10);
        n->AddComponent<Bouncer>("bounce")->viaEnable = viaEnable;
        n->AddComponent<Tracer>("after", 10);
        scene.Frame(0.016f);
        trace.clear();
        scene.Frame(0.016f);
        std::vector<std::string> expected{"before:Update", "bounce:Update"};
        if (viaEnable) expected.insert(expected.end(), {"bounce:OnDisable", "bounce:OnEnable"});
        expected.push_back("after:Update");
        EXPECT_EQ(trace, expected) << (viaEnable ? "disabled and enabled" : "asleep and woken");
    }
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    struct Thrower : Component {
        void Update(float) override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> logged;
    int id = engine::Log::Subscribe([&](engine::LogLevel lvl, const std::string& m) {
        if (lvl == engine::LogLevel::Exception) logged.push_back(m);
    });
    Scene scene;
    scene.root().AddChild("t")->AddComponent<Thrower>();
    scene.root().AddChild("after")->AddComponent<Tracer>("after");
    scene.Frame(0.016f);
    engine::Log::Unsubscribe(id);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
    EXPECT_EQ(trace.back(), "after:Update");
}

TEST_F(LifecycleTest, FocusReachesEnabledComponentsInExecutionOrder) {
    Scene scene;
    Node* n = scene.root().AddChild("n");
    n->AddComponent<Tracer>("b", 5);
    n->AddComponent<Tracer>("a", -5);
    auto* off = n->AddComponent<Tracer>("off");
    off->setEnabled(false);
    trace.clear();
    scene.SendApplicationFocus(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Unfocus", "b:Unfocus"}));
}

// What the wiring must add is found, never made; an engine service is made once on need.
TEST_F(LifecycleTest, SingletonIsFoundOrFailsNamingTheTypeAndProvideMakesOnce) {
    struct Service : Component {};
    struct Wired : Component {};
    Scene scene;
    try {
        scene.Singleton<Wired>();
        ADD_FAILURE() << "a missing singleton was made";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Wired"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(scene.FindObjectsOfType<Wired>().empty());
    auto* wired = scene.root().AddChild("w")->AddComponent<Wired>();
    EXPECT_EQ(&scene.Singleton<Wired>(), wired);

    auto* first = &scene.Provide<Service>();
    EXPECT_EQ(&scene.Provide<Service>(), first);
    EXPECT_EQ(&scene.Singleton<Service>(), first);
    EXPECT_EQ(scene.FindObjectsOfType<Service>().size(), 1u);
    first->node()->Destroy();
    EXPECT_EQ(scene.FindObjectOfType<Service>(), nullptr);
}

// Scene teardown: every live component is disabled and destroyed once, and what a component
// looks up while being destroyed never hands back one destroyed before it.
TEST_F(LifecycleTest, TeardownDestroysEachComponentOnceAndHidesTheDestroyed) {
    struct Service : Component {};
    struct Looker : Tracer {
        using Tracer::Tracer;
        void OnDestroy() override {
            Tracer::OnDestroy();
            auto* service = scene()->FindObjectOfType<Service>();
            Rec(service ? "sees service" : "no service");
            // Only the inactive one, not yet reached, is still there.
            auto live = scene()->FindObjectsOfType<Tracer>();
            Rec(live.size() == 1 && live[0]->tag == "off" ? "only off" : "wrong set");
        }
    };
    {
        Scene scene;
        scene.Provide<Service>();  // found once, so its slot is filled before the teardown
        Node* a = scene.root().AddChild("a");
        a->AddComponent<Tracer>("t1");
        a->AddChild("b")->AddComponent<Tracer>("t2");
        scene.root().AddChild("c")->AddComponent<Looker>("look");
        Node* off = scene.root().AddChild("off");
        off->AddComponent<Tracer>("off");
        off->SetActive(false);
        scene.Frame(0.016f);
        trace.clear();
    }
    // The service node came first, so it is gone when the looker is destroyed; so are t1, t2.
    // The inactive one was awake, so it is destroyed too, without a second OnDisable.
    EXPECT_EQ(trace, (std::vector<std::string>{"t1:OnDisable", "t1:OnDestroy", "t2:OnDisable", "t2:OnDestroy",
                                               "look:OnDisable", "look:OnDestroy", "look:no service",
                                               "look:only off", "off:OnDestroy"}));
}

TEST(NodeTest, TransformsAndSiblings) {
    Scene scene;
    Node* p = scene.root().AddChild("p");
    p->setLocalPosition({1, 2, 0});
    p->setLocalScale(2);
    Node* c = p->AddChild("c");
    c->setLocalPosition({1, 1, 0});
    EXPECT_EQ(c->position(), (engine::Vec3{3, 4, 0}));
    c->setPosition({5, 6, 0});
    EXPECT_EQ(c->localPosition(), (engine::Vec3{2, 2, 0}));

    Node* d = p->AddChild("d");
    Node* e = p->AddChild("e");
    e->SetSiblingIndex(0);
    EXPECT_EQ(p->child(0), e);
    EXPECT_EQ(d->GetSiblingIndex(), 2);
    d->SetParent(&scene.root(), true);
    EXPECT_EQ(d->parent(), &scene.root());
    EXPECT_EQ(scene.root().FindPath("p/c"), c);
}

TEST(NodeTest, RectTransformResolvesAnchorsAndPivot) {
    engine::Rect parent{0, 0, 540, 960};
    auto topRight = engine::RectTransform::At({1, 1}, {100, 50}, {-10, -10}, {1, 1});
    EXPECT_EQ(topRight.Resolve(parent), (engine::Rect{430, 900, 100, 50}));
    auto stretch = engine::RectTransform::Stretch(10, 20, 30, 40);
    EXPECT_EQ(stretch.Resolve(parent), (engine::Rect{10, 20, 500, 900}));
}

}  // namespace

namespace {

TEST(NodeTest, VisualRectFollowsUiScaleAboutPivots) {
    engine::Scene scene;
    scene.setCanvasSize({540, 960});
    engine::Node* panel = scene.root().AddChild("panel");
    panel->editRect() = engine::RectTransform::At({0.5f, 0.5f}, {200, 100});  // centred: 170..370, 430..530
    engine::Node* badge = panel->AddChild("badge");
    badge->editRect() = engine::RectTransform::At({1, 1}, {20, 20}, {0, 0}, {1, 1});  // top-right corner
    EXPECT_EQ(badge->VisualCanvasRect(), (engine::Rect{350, 510, 20, 20}));
    badge->setLocalScale(2);  // grows away from its own top-right pivot
    EXPECT_EQ(badge->VisualCanvasRect(), (engine::Rect{330, 490, 40, 40}));
    badge->setLocalScale(1);
    panel->setLocalScale(0.5f);  // the whole window shrinks towards its centre
    EXPECT_EQ(panel->VisualCanvasRect(), (engine::Rect{220, 455, 100, 50}));
    EXPECT_EQ(badge->VisualCanvasRect(), (engine::Rect{310, 495, 10, 10}));
    EXPECT_EQ(badge->CanvasRect(), (engine::Rect{350, 510, 20, 20}));
}

}  // namespace
