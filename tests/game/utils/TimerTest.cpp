#include <gtest/gtest.h>

#include <vector>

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
