#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

using engine::Routine;
using engine::RoutineRunner;
using engine::WaitForSeconds;

namespace {

Routine WaitLong() { co_await WaitForSeconds{100}; }
Routine WaitShort() { co_await WaitForSeconds{1}; }
Routine Done() { co_return; }
// Stops a routine twice from inside a tick, where nothing is cleared away in between.
Routine StopTwice(RoutineRunner* runner, const int* id) {
    co_await WaitForSeconds{1};
    runner->Stop(*id);
    runner->Stop(*id);
    co_await WaitForSeconds{100};
}
// Stops every routine of its owner, itself among them, as a pooled effect that frees itself does.
Routine StopOwnRoutines(RoutineRunner* runner, const void* owner, int* after) {
    co_await WaitForSeconds{1};
    runner->StopAll(owner);
    ++*after;
    co_await WaitForSeconds{1};
    ++*after;
}

// StopAll goes by a count of each owner's routines: with many owners, and routines that end,
// are stopped one by one or start again, it must still stop exactly the owner's routines.
TEST(RoutineRunnerTest, StopAllStopsExactlyTheOwnersRoutines) {
    RoutineRunner runner;
    std::array<int, 200> owners{};
    std::vector<int> ids;
    for (size_t i = 0; i < owners.size(); ++i)
        if (i % 3 != 2) ids.push_back(runner.Start(&owners[i], WaitLong(), 0, 0));
    const int started = runner.count();
    int left = started;
    for (size_t i = 0; i < owners.size(); i += 5) {
        runner.StopAll(&owners[i]);
        if (i % 3 != 2) --left;
        ASSERT_EQ(runner.count(), left) << "owner " << i;
    }
    int stranger = 0;
    runner.StopAll(&stranger);
    EXPECT_EQ(runner.count(), left);

    // Owners whose routines went start new ones: their bits must be set again.
    runner.Start(&owners[0], WaitLong(), 0, 0);
    runner.Start(&owners[5], WaitLong(), 0, 0);
    EXPECT_EQ(runner.count(), left + 2);
    runner.StopAll(&owners[0]);
    runner.StopAll(&owners[5]);
    EXPECT_EQ(runner.count(), left);

    for (size_t i = 0; i < owners.size(); ++i) runner.StopAll(&owners[i]);
    EXPECT_EQ(runner.count(), 0);

    // One ends by itself, one at once, one is stopped by its id: the others are still found.
    int owner = 0;
    runner.Start(&owner, WaitLong(), 0, 0);
    runner.Start(&owner, WaitShort(), 0, 0);
    EXPECT_EQ(runner.Start(&owner, Done(), 0, 0), 0);
    int byId = runner.Start(&owner, WaitLong(), 0, 0);
    runner.Start(&owner, WaitLong(), 0, 0);
    int other = 0;
    runner.Start(&other, StopTwice(&runner, &byId), 0, 0);
    runner.Tick(2, 1);
    EXPECT_EQ(runner.count(), 3);
    runner.StopAll(&owner);
    EXPECT_EQ(runner.count(), 1);
    runner.StopAll(&other);
    EXPECT_EQ(runner.count(), 0);
    runner.Start(&owners[7], WaitLong(), 0, 0);
    runner.StopAll(&owners[7]);
    EXPECT_EQ(runner.count(), 0);

    // From inside one of its routines, before and after another of the owner's in the list.
    int ranOn = 0;
    runner.Start(&owner, WaitLong(), 3, 2);
    runner.Start(&owner, StopOwnRoutines(&runner, &owner, &ranOn), 3, 2);
    runner.Start(&owner, WaitLong(), 3, 2);
    runner.Start(&other, WaitLong(), 3, 2);
    runner.Tick(4, 3);
    EXPECT_EQ(runner.count(), 1);
    runner.Tick(6, 4);
    EXPECT_EQ(ranOn, 1) << "a stopped routine goes on to its next wait, and no further";
    runner.StopAll(&other);
    EXPECT_EQ(runner.count(), 0);
}

}  // namespace
