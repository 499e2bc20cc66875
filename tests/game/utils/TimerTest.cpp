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

// A timer driven by an owner that sleeps between expiries must be indistinguishable from one
// updated every frame: same expiry frames, same bits whenever it is read.
namespace {

struct TimerOwner : engine::Component {
    TimerOwner(float period, bool drive_)
        : timer(period, false, [this] { fired.push_back(scene()->time().frameCount()); }), drive(drive_) {}
    void Update(float dt) override { drive ? timer.Drive(*this, dt) : timer.Update(dt); }
    void OnDisable() override { timer.Settle(); }
    Timer timer;
    bool drive;
    std::vector<long long> fired;
};

// Runs code in the Update step, before or after the two owners.
struct Poker : engine::Component {
    std::function<void(long long frame)> poke;
    void Update(float) override { poke(scene()->time().frameCount()); }
};

unsigned Bits(float v) { return std::bit_cast<unsigned>(v); }

struct TimerPair {
    explicit TimerPair(float period) {
        engine::Node* n = scene.root().AddChild("owners");
        awake = n->AddComponent<TimerOwner>(period, false);
        sleeper = n->AddComponent<TimerOwner>(period, true);
    }
    void Frame(float dt) {
        scene.Frame(dt);
        if (sleeper->asleep()) ++framesAsleep;
    }
    // Both timers at once, as anything touching the game's timers would.
    void Both(const std::function<void(Timer&)>& fn) {
        fn(awake->timer);
        fn(sleeper->timer);
    }
    void ExpectSameReadings(const char* where, long long frame) {
        EXPECT_EQ(Bits(awake->timer.TimerValue()), Bits(sleeper->timer.TimerValue())) << where << " frame " << frame;
        EXPECT_EQ(Bits(awake->timer.GetProgress()), Bits(sleeper->timer.GetProgress())) << where << " frame " << frame;
    }
    engine::Scene scene;
    TimerOwner* awake;
    TimerOwner* sleeper;
    int framesAsleep = 0;
};

struct SleepCase {
    float period;
    float step;
};

void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.period << " s by " << c.step; }

class SleepingTimer : public ::testing::TestWithParam<SleepCase> {};

TEST_P(SleepingTimer, FiresOnTheFramesOfOneUpdatedEveryFrame) {
    TimerPair pair(GetParam().period);
    for (int i = 0; i < 3000; ++i) pair.Frame(GetParam().step);
    EXPECT_EQ(pair.sleeper->fired, pair.awake->fired);
    EXPECT_FALSE(pair.awake->fired.empty());
    pair.ExpectSameReadings("end", 3000);
    // A period of a few steps or more is slept through.
    if (GetParam().period > 3 * GetParam().step) {
        EXPECT_GT(pair.framesAsleep, 1500);
    }
}

// Periods that are and are not whole numbers of steps, in steps that float sums miss.
INSTANTIATE_TEST_SUITE_P(Periods, SleepingTimer,
                         ::testing::Values(SleepCase{3, 1 / 60.f}, SleepCase{7, 1 / 60.f}, SleepCase{1, 0.5f},
                                           SleepCase{0.3f, 0.1f}, SleepCase{0.05f, 1 / 60.f},
                                           SleepCase{0.01f, 1 / 60.f}, SleepCase{2.5f, 1 / 30.f},
                                           SleepCase{3, 0.1f}));

TEST(SleepingTimer, FollowsAStepThatChangesWhileAsleep) {
    for (float period : {3.f, 7.f, 0.3f}) {
        TimerPair pair(period);
        for (int i = 0; i < 3000; ++i) {
            // Steady stretches of three steps, a stretch that changes every frame, and a time scale.
            float step = (i / 97) % 3 == 0 ? 1 / 60.f : (i / 97) % 3 == 1 ? 0.02f : 1 / 30.f;
            if (i >= 1200 && i < 1300) step = 0.016f + static_cast<float>(i % 7) * 0.0001f;
            if (i == 2000) pair.scene.time().setTimeScale(2);
            if (i == 2400) pair.scene.time().setTimeScale(0.5f);
            pair.Frame(step);
        }
        EXPECT_EQ(pair.sleeper->fired, pair.awake->fired) << period;
        pair.ExpectSameReadings("end", 3000);
        EXPECT_GT(pair.framesAsleep, 1000) << period;
    }
}

// Read, changed, stopped, disabled by a component that runs before the owners and by one that
// runs after them (the frame under way counts for the timer only once its owner's turn has
// passed), and between frames.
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
            pair.awake->setEnabled(f == 1700);
            pair.sleeper->setEnabled(f == 1700);
        }
    };
    for (int i = 1; i <= 2500; ++i) {
        pair.Frame(1 / 60.f);
        if (i % 53 == 0) pair.ExpectSameReadings("between frames", i);
        if (i == 1900 || i == 1960) pair.awake->node()->SetActive(i == 1960);
    }
    EXPECT_EQ(pair.sleeper->fired, pair.awake->fired);
    EXPECT_GT(pair.framesAsleep, 1000);
    // Destroyed asleep: its wake-up goes with it.
    ASSERT_TRUE(pair.sleeper->asleep());
    poker->poke = [](long long) {};
    pair.sleeper->node()->RemoveComponent(pair.sleeper);
    for (int i = 0; i < 400; ++i) pair.scene.Frame(1 / 60.f);
}

INSTANTIATE_TEST_SUITE_P(Order, TouchedTimer, ::testing::Values(-1, 1), [](const ::testing::TestParamInfo<int>& info) {
    return info.param < 0 ? std::string("Before") : std::string("After");
});

}  // namespace
