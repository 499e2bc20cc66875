#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/utils/Timer.h"

using game::Timer;

namespace {

// Update numbers (1-based) on which the timer fired.
std::vector<int> Fires(Timer& timer, float step, int updates, int* count) {
    std::vector<int> fired;
    for (int i = 1; i <= updates; ++i) {
        int before = *count;
        timer.Update(step);
        if (*count != before) fired.push_back(i);
    }
    return fired;
}

}  // namespace

TEST(TimerTest, PeriodOneWithHalfStepsFiresOnThirdFifthSeventh) {
    int count = 0;
    Timer timer(1.f, false, [&] { ++count; });
    EXPECT_EQ(count, 0) << "construction must not fire";
    EXPECT_EQ(Fires(timer, 0.5f, 8, &count), (std::vector<int>{3, 5, 7}));
}

TEST(TimerTest, StoppedTimerNeitherCountsNorFiresUntilStarted) {
    int count = 0;
    Timer timer(1.f, true, [&] { ++count; });
    for (int i = 0; i < 10; ++i) timer.Update(0.5f);
    EXPECT_EQ(count, 0);
    EXPECT_FLOAT_EQ(timer.TimerValue(), 1.f);
    timer.SetIsStop(false);
    EXPECT_EQ(Fires(timer, 0.5f, 3, &count), (std::vector<int>{3}));
}

TEST(TimerTest, OverdueTimerFiresAtNextUpdateAndHoldsPeriodMinusDelta) {
    int count = 0;
    Timer timer(2.f, false, [&] { ++count; });
    timer.SetTimerValue(-0.2f);
    timer.Update(0.25f);
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(timer.TimerValue(), 1.75f);
}

TEST(TimerTest, CallbackChangesTakeEffectInTheSameUpdate) {
    Timer* self = nullptr;
    Timer timer(1.f, false, [&] { self->SetMaxTimerValue(3.f); self->Reset(); });
    self = &timer;
    timer.SetTimerValue(0.f);
    timer.Update(0.5f);
    EXPECT_FLOAT_EQ(timer.MaxTimerValue(), 3.f);
    EXPECT_FLOAT_EQ(timer.TimerValue(), 2.5f);

    // Every listener hears each expiry, in the order added.
    std::vector<int> order;
    Timer multi(1.f, false, [&] { order.push_back(1); });
    multi.OnFinish.Connect([&] { order.push_back(2); });
    multi.SetTimerValue(0.f);
    multi.Update(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(TimerTest, ProgressRunsFromZeroAfterResetToOneAtExpiryUnclamped) {
    Timer timer(2.f, false, nullptr);
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.f);
    timer.Update(0.5f);
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.25f);
    timer.SetTimerValue(-1.f);
    EXPECT_FLOAT_EQ(timer.GetProgress(), 1.5f);
    timer.SetIsStop(true);
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.f);
    EXPECT_TRUE(timer.IsStop()) << "Reset must not touch the stop flag";
}

// A timer the scene drives must be indistinguishable from one its holder updates in every
// frame's LateUpdate (the last step before the scene's timers): same expiry frames, same bits
// whenever it is read, whatever reads or changes it in between.
namespace {

struct ByHand : engine::Component {
    explicit ByHand(float period) : timer(period, false, [this] { fired.push_back(scene()->time().frameCount()); }) {}
    void LateUpdate(float dt) override { timer.Update(dt); }
    Timer timer;
    std::vector<long long> fired;
};

// Owns a timer and has no step of its own.
struct Owner : engine::Component {
    explicit Owner(float period) : timer(*this, period, false, [this] { fired.push_back(scene()->time().frameCount()); }) {}
    Timer timer;
    std::vector<long long> fired;
};

// Runs code in the Update step.
struct Poker : engine::Component {
    std::function<void(long long frame)> poke;
    void Update(float) override { poke(scene()->time().frameCount()); }
};

unsigned Bits(float v) { return std::bit_cast<unsigned>(v); }

struct TimerPair {
    explicit TimerPair(float period) {
        engine::Node* n = scene.root().AddChild("owners");
        byHand = n->AddComponent<ByHand>(period);
        driven = n->AddComponent<Owner>(period);
    }
    // Both timers at once, as anything touching the game's timers would.
    void Both(const std::function<void(Timer&)>& fn) {
        fn(byHand->timer);
        fn(driven->timer);
    }
    void ExpectSameReadings(const char* where, long long frame) {
        EXPECT_EQ(Bits(byHand->timer.TimerValue()), Bits(driven->timer.TimerValue())) << where << " frame " << frame;
        EXPECT_EQ(Bits(byHand->timer.GetProgress()), Bits(driven->timer.GetProgress())) << where << " frame " << frame;
    }
    engine::Scene scene;
    ByHand* byHand;
    Owner* driven;
};

struct DriveCase {
    float period;
    float step;
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.period << " s by " << c.step; }

class DrivenTimer : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DrivenTimer, FiresOnTheFramesOfOneUpdatedEveryFrame) {
    TimerPair pair(GetParam().period);
    for (int i = 0; i < 3000; ++i) pair.scene.Frame(GetParam().step);
    EXPECT_EQ(pair.driven->fired, pair.byHand->fired);
    EXPECT_EQ(pair.byHand->fired.empty(), GetParam().step == 0);
    pair.ExpectSameReadings("end", 3000);
}

// Periods that are and are not whole numbers of steps, in steps that float sums miss.
INSTANTIATE_TEST_SUITE_P(Periods, DrivenTimer,
                         ::testing::Values(DriveCase{3, 1 / 60.f}, DriveCase{7, 1 / 60.f}, DriveCase{1, 0.5f},
                                           DriveCase{0.3f, 0.1f}, DriveCase{0.05f, 1 / 60.f},
                                           DriveCase{0.01f, 1 / 60.f}, DriveCase{2.5f, 1 / 30.f},
                                           DriveCase{3, 0.1f}, DriveCase{3, 0.f}));

TEST(DrivenTimer, FollowsAStepThatChanges) {
    for (float period : {3.f, 7.f, 0.3f}) {
        TimerPair pair(period);
        for (int i = 0; i < 3000; ++i) {
            // Steady stretches of three steps, a stretch that changes every frame, and a time scale.
            float step = (i / 97) % 3 == 0 ? 1 / 60.f : (i / 97) % 3 == 1 ? 0.02f : 1 / 30.f;
            if (i >= 1200 && i < 1300) step = 0.016f + static_cast<float>(i % 7) * 0.0001f;
            if (i == 2000) pair.scene.time().setTimeScale(2);
            if (i == 2400) pair.scene.time().setTimeScale(0.5f);
            pair.scene.Frame(step);
            if (i % 89 == 0) pair.ExpectSameReadings("between frames", i);
        }
        EXPECT_EQ(pair.driven->fired, pair.byHand->fired) << period;
        pair.ExpectSameReadings("end", 3000);
    }
}

// Read, changed, stopped, disabled by a component that runs before the owners and by one that
// runs after them, from inside a timer's own callback, and between frames.
class TouchedTimer : public ::testing::TestWithParam<int> {};

TEST_P(TouchedTimer, ReadsAndChangesAsOneUpdatedEveryFrame) {
    TimerPair pair(3);
    auto* poker = pair.scene.root().AddChild("poker")->AddComponent<Poker>();
    poker->setExecutionOrder(GetParam());
    poker->poke = [&](long long f) {
        if (f % 101 == 0) pair.ExpectSameReadings("in a step", f);
        if (f % 257 == 0) pair.Both([](Timer& t) { t.Reset(); });
        if (f == 600) pair.Both([](Timer& t) { t.SetMaxTimerValue(2.2f); });
        if (f == 900) pair.Both([](Timer& t) { t.SetIsStop(true); });
        if (f == 1000) pair.Both([](Timer& t) { t.SetIsStop(false); });
        if (f == 1300) pair.Both([](Timer& t) { t.SetTimerValue(0.5f); });
        if (f == 1500 || f == 1700) {
            pair.byHand->setEnabled(f == 1700);
            pair.driven->setEnabled(f == 1700);
        }
    };
    // A callback that shortens the next period, as an upgrade bought at the expiry would.
    int expiries[2] = {0, 0};
    int which = 0;
    pair.Both([&](Timer& t) {
        int& count = expiries[which++];
        t.OnFinish.Connect([&t, &count] {
            if (++count % 6 == 0) t.SetTimerValue(1.1f);
        });
    });
    for (int i = 1; i <= 2500; ++i) {
        pair.scene.Frame(1 / 60.f);
        if (i % 53 == 0) pair.ExpectSameReadings("between frames", i);
        if (i == 1900 || i == 1960) pair.byHand->node()->SetActive(i == 1960);
    }
    EXPECT_EQ(pair.driven->fired, pair.byHand->fired);
    EXPECT_GT(pair.byHand->fired.size(), 5u);
    // Destroyed while counting: nothing of it is left in the scene.
    poker->poke = [](long long) {};
    pair.driven->node()->RemoveComponent(pair.driven);
    for (int i = 0; i < 400; ++i) pair.scene.Frame(1 / 60.f);
    EXPECT_EQ(pair.scene.timers().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Order, TouchedTimer, ::testing::Values(-1, 1), [](const ::testing::TestParamInfo<int>& info) {
    return info.param < 0 ? std::string("Before") : std::string("After");
});

// The scene starts a timer with its owner's first frame, stops it with the owner, and lets a
// timer made in a constructor (before the owner has a scene) run once the owner is enabled.
TEST(DrivenTimer, RunsOnlyWhileItsOwnerIsStartedEnabledAndActive) {
    engine::Scene scene;
    engine::Node* n = scene.root().AddChild("n");
    auto* owner = n->AddComponent<Owner>(0.05f);
    EXPECT_EQ(scene.timers().runningCount(), 0u) << "not started yet";
    scene.Frame(0.02f);
    EXPECT_EQ(scene.timers().runningCount(), 1u);
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    const size_t fired = owner->fired.size();
    EXPECT_GT(fired, 2u);
    n->SetActive(false);
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    EXPECT_EQ(owner->fired.size(), fired);
    n->SetActive(true);
    owner->setEnabled(false);
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    EXPECT_EQ(owner->fired.size(), fired);
    owner->setEnabled(true);
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    EXPECT_GT(owner->fired.size(), fired);
    // A timer that outlives its owner is nobody's: it runs only by hand.
    auto kept = std::make_unique<Timer>(*owner, 1.f, false, nullptr);
    n->RemoveComponent(owner);
    scene.Frame(0.02f);
    EXPECT_EQ(scene.timers().runningCount(), 0u);
    kept->Update(0.5f);
    EXPECT_FLOAT_EQ(kept->TimerValue(), 0.5f);
}

}  // namespace
