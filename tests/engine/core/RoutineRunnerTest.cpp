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

// StopAll passes over owners it keeps no routine for without looking through its list: many
// owners (more than the bits it hashes them to), routines ending and new ones starting must
// still stop exactly the owner's routines.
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
    runner.Start(&owners[7], WaitLong(), 0, 0);
    runner.StopAll(&owners[7]);
    EXPECT_EQ(runner.count(), 0);
}

}  // namespace
