/*
 * Runs coroutines on components inside a real scene and checks the frame on which each wait ends.
 * The components append strings to a log, and the tests advance the scene by hand with
 * Frame(seconds), so game time and frame count follow entirely from those calls. StartRoutine
 * carries a routine to its first wait before it returns; after that the routine goes on inside
 * later Frame calls, until it ends, is stopped or loses its component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;

namespace {

struct Runner : engine::Component {
    std::vector<std::string> log;
    Routine Waits() {
        // Logged before any wait, so it carries the frame on which the routine was started.
        log.push_back("begin@" + std::to_string(scene()->time().frameCount()));
        co_await WaitForSeconds{0.5f};
        log.push_back("half@" + std::to_string(scene()->time().frameCount()));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(scene()->time().frameCount()));
    }
    Routine Child() {
        co_await WaitForSeconds{0.2f};
        log.push_back("child");
    }
    Routine Parent() {
        // Parent is held here until Child has run to its end, Child's own wait included.
        co_await Child();
        log.push_back("parent");
    }
    Routine Forever() {
        // Has no end of its own: the wait in each round is what hands control back, and without it
        // the call that runs the routine would never return.
        for (;;) {
            co_await WaitForSeconds{0.1f};
            log.push_back("tick");
        }
    }
};

TEST(RoutineTest, WaitsGameTimeAndFrames) {
    engine::Scene scene;
    auto* r = scene.root().AddChild("r")->AddComponent<Runner>();
    scene.Frame(0.1f);
    r->StartRoutine(r->Waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@1"}));
    // Uneven steps: 0.1 + 0.3 = 0.4 < 0.5, then 0.2 more crosses it.
    scene.Frame(0.3f);
    scene.Frame(0.1f);
    EXPECT_EQ(r->log.size(), 1u);
    scene.Frame(0.2f);
    EXPECT_EQ(r->log.back(), "half@4");
    scene.Frame(0.01f);
    EXPECT_EQ(r->log.back(), "next@5");
}

TEST(RoutineTest, AwaitedChildRunsFirst) {
    engine::Scene scene;
    auto* r = scene.root().AddChild("r")->AddComponent<Runner>();
    scene.Frame(0.016f);
    r->StartRoutine(r->Parent());
    // 20 steps of 0.016 s make 0.32 s; the child's 0.2 s run out on the 13th.
    for (int i = 0; i < 20; ++i) scene.Frame(0.016f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child", "parent"}));
}

TEST(RoutineTest, StopsWithItsComponent) {
    engine::Scene scene;
    auto* r = scene.root().AddChild("r")->AddComponent<Runner>();
    scene.Frame(0.016f);
    r->StartRoutine(r->Forever());
    for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
    EXPECT_EQ(r->log.size(), 3u);
    // Disabling must both silence the routine and take it out of the runner, so the log size and
    // the runner's count are checked.
    r->setEnabled(false);
    for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
    EXPECT_EQ(r->log.size(), 3u);
    EXPECT_EQ(scene.routines().count(), 0);
    r->setEnabled(true);
    r->StartRoutine(r->Forever());
    r->node()->Destroy();
    scene.Frame(0.2f);
    EXPECT_EQ(scene.routines().count(), 0);
}

}  // namespace

namespace {

// Waits of every kind after each other, a nested child with waits of its own, and routines
// started from inside another's resumption.
struct Mixed : engine::Component {
    std::vector<std::string> log;
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(scene()->time().frameCount())); }
    Routine Inner() {
        co_await NextFrame{};
        Note("inner frame");
        co_await WaitForSeconds{0.05f};
        Note("inner time");
    }
    Routine Outer() {
        co_await WaitForSeconds{0.03f};
        Note("outer time");
        co_await Inner();
        Note("outer after inner");
        // Late is started, not awaited: it runs to its first wait within this call, then both go
        // on independently.
        StartRoutine(Late());
        co_await NextFrame{};
        Note("outer frame");
    }
    Routine Late() {
        Note("late start");
        // Even a wait of zero gives up the current frame: started on frame 11, it resumes on 12.
        co_await WaitForSeconds{0};
        Note("late zero");
        co_await WaitForSeconds{0.02f};
        Note("late time");
    }
};

TEST(RoutineTest, EachWaitEndsOnItsOwnFrameWhateverElseRuns) {
    engine::Scene scene;
    auto* m = scene.root().AddChild("m")->AddComponent<Mixed>();
    scene.Frame(0.01f);
    m->StartRoutine(m->Outer());
    // Outer starts on frame 1 at 0.01 s, so its 0.03 s end at 0.04 s, frame 4. Inner then takes
    // frame 5 and waits for about 0.10 s, which the summed floats reach only on frame 11.
    for (int i = 0; i < 20; ++i) scene.Frame(0.01f);
    // Time waits end on the first frame whose game time (a sum of float steps) reaches them;
    // a routine started inside a resumption waits for the next frame's pass.
    EXPECT_EQ(m->log, (std::vector<std::string>{"outer time@4", "inner frame@5", "inner time@11", "outer after inner@11",
                                                "late start@11", "outer frame@12", "late zero@12", "late time@14"}));
}


// Frames pass over routines that all wait for later; one started between frames, stopped, or
// waiting for less than the others still resumes on its own frame.
struct Sleepy : engine::Component {
    std::vector<std::string> log;
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(scene()->time().frameCount())); }
    // The text is taken by value because it is used frames later; a reference would point to a
    // temporary that died with the starting statement.
    Routine After(float seconds, std::string what) {
        co_await WaitForSeconds{seconds};
        Note(what);
    }
    Routine Frames(int n, std::string what) {
        for (int i = 0; i < n; ++i) co_await NextFrame{};
        Note(what);
    }
};

TEST(RoutineTest, RoutinesStartedBetweenFramesWakeOnTimeBesideLongWaits) {
    engine::Scene scene;
    auto* s = scene.root().AddChild("s")->AddComponent<Sleepy>();
    scene.Frame(0.1f);
    s->StartRoutine(s->After(10, "long"));
    const int soon = s->StartRoutine(s->After(0.3f, "stopped"));
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    s->StopRoutine(soon);
    s->StartRoutine(s->Frames(2, "two frames"));
    for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
    s->StartRoutine(s->After(0.25f, "quarter"));
    // The quarter wait starts on frame 6 at 0.6 s and is due at 0.85 s, so frame 9 ends it. The
    // long one, started at 0.1 s, is due at 10.1 s, frame 101.
    for (int i = 0; i < 100; ++i) scene.Frame(0.1f);
    EXPECT_EQ(s->log, (std::vector<std::string>{"two frames@5", "quarter@9", "long@101"}));
    EXPECT_EQ(scene.routines().count(), 0);
}

}  // namespace
