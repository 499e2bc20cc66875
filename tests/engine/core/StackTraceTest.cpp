/*
 * Checks which stack trace reaches a log subscriber for exceptions, errors and lesser levels.
 * TracedLog collects the messages while helper functions and components throw or report from known
 * places, and the tests then search the trace text for those functions' names. The helpers
 * therefore have to stay real frames on the stack, which is why they resist inlining and tail
 * calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/StackTrace.h"

namespace {

struct Logged {
    engine::LogLevel level;
    std::string message;
    std::string trace;
};

// Every message with its trace while alive.
class TracedLog {
public:
    TracedLog() {
        engine::Log::SetEcho(false);
        // The callback holds this, so the object must stay where it is while subscribed; the
        // destructor unsubscribes before lines goes away.
        id_ = engine::Log::SubscribeWithTrace(
            [this](engine::LogLevel l, const std::string& m, const std::string& t, const std::vector<void*>& frames) {
                // When no text comes with the message, the trace is made from the raw frames, so
                // tests can always search a string.
                lines.push_back({l, m, t.empty() ? engine::StackTrace::Format(frames) : t});
            });
    }
    ~TracedLog() { engine::Log::Unsubscribe(id_); }
    std::vector<Logged> lines;

private:
    int id_;
};

// Leaves depth + 1 frames of itself on the stack: a depth of 2 throws from the third call.
[[gnu::noinline]] void ThrowFromDeepInside(int depth) {
    if (depth == 0) throw std::out_of_range("slot 7 of 3");
    ThrowFromDeepInside(depth - 1);
    asm volatile("");  // keeps the recursion a real call
}

struct Thrower : engine::Component {
    int tries = 0;
    void Update(float) override {
        ThrowFromDeepInside(2);
        ++tries;  // not a tail call: Update keeps its frame
    }
};

struct Counter : engine::Component {
    int updates = 0;
    void Update(float) override { ++updates; }
};

[[gnu::noinline]] void ReportAnError() {
    engine::Log::Error("disk full");
    // Work after the call keeps it from becoming a tail call, which would drop this function from
    // the trace.
    asm volatile("");
}

}  // namespace

TEST(StackTraceTest, AnExceptionInUpdateIsLoggedWithTheStackOfItsThrowAndTheGameGoesOn) {
    TracedLog log;
    engine::Scene scene;
    scene.root().AddChild("thrower")->AddComponent<Thrower>();
    // Added after the thrower, so its count shows that a throwing Update does not cost later
    // components theirs.
    auto* after = scene.root().AddChild("after")->AddComponent<Counter>();
    scene.Frame(0.016f);
    scene.Frame(0.016f);

    EXPECT_EQ(after->updates, 2);
    std::vector<Logged> exceptions;
    for (auto& l : log.lines)
        if (l.level == engine::LogLevel::Exception) exceptions.push_back(l);
    ASSERT_EQ(exceptions.size(), 2u);  // one a frame
    EXPECT_EQ(exceptions[0].message, "Update: std::out_of_range: slot 7 of 3");
    const std::string& trace = exceptions[0].trace;
    // The throw site comes first, then its callers, down to the scene's frame.
    size_t thrower = trace.find("ThrowFromDeepInside");
    size_t update = trace.find("Thrower::Update");
    size_t frame = trace.find("engine::Scene::Frame");
    ASSERT_NE(thrower, std::string::npos) << trace;
    ASSERT_NE(update, std::string::npos) << trace;
    ASSERT_NE(frame, std::string::npos) << trace;
    // Positions in the text stand for depth: an earlier find means a frame nearer the throw.
    EXPECT_LT(thrower, update);
    EXPECT_LT(update, frame);
    EXPECT_NE(trace.find("StackTraceTest.cpp:"), std::string::npos) << "file and line: " << trace;
    EXPECT_EQ(trace.find("__cxa_throw"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("StackTrace::"), std::string::npos) << trace;
}

TEST(StackTraceTest, AnErrorCarriesItsCallersStackOtherLevelsNone) {
    TracedLog log;
    ReportAnError();
    engine::Log::Warning("low on disk");
    engine::Log::Info("saved");
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].trace.find("ReportAnError"), std::string::npos) << log.lines[0].trace;
    EXPECT_EQ(log.lines[0].trace.find("engine::Log::"), std::string::npos) << log.lines[0].trace;
    EXPECT_EQ(log.lines[1].trace, "");
    EXPECT_EQ(log.lines[2].trace, "");
}

TEST(StackTraceTest, AnExceptionCaughtAndStoredStillNamesItsThrowWhenRethrown) {
    // Keeps the exception alive past its catch block. The rethrow below happens with
    // ThrowFromDeepInside long off the stack, so its name can come only from what was recorded at
    // the first throw.
    std::exception_ptr stored;
    try {
        ThrowFromDeepInside(1);
    } catch (...) {
        stored = std::current_exception();
    }
    TracedLog log;
    try {
        std::rethrow_exception(stored);
    } catch (...) {
        // Takes no exception as an argument, so it has to be called while one is being handled.
        engine::Log::CurrentException("routine");
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, "routine: std::out_of_range: slot 7 of 3");
    EXPECT_NE(log.lines[0].trace.find("ThrowFromDeepInside"), std::string::npos) << log.lines[0].trace;
}
