/*
 * Raises typed events on a bus and calls a single-slot callback, recording who was called and in
 * what order. The bus picks listeners by event type and identifies them by an owner pointer, which
 * is also the key for removing them. The harder cases change the listener list from inside a
 * running handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventBus.h"
#include "engine/events/Signal.h"

namespace {

struct Ping {
    int value;
};
struct Pong {};

TEST(EventBusTest, DeliversInSubscriptionOrderToItsTypeOnly) {
    engine::EventBus bus;
    std::vector<std::string> calls;
    // Only the addresses matter: each int is a distinct owner key.
    int a = 0, b = 0, c = 0;
    bus.Subscribe<Ping>(&a, [&](const Ping& p) { calls.push_back("a" + std::to_string(p.value)); });
    bus.Subscribe<Pong>(&b, [&](const Pong&) { calls.push_back("pong"); });
    bus.Subscribe<Ping>(&c, [&](const Ping& p) { calls.push_back("c" + std::to_string(p.value)); });
    bus.Raise(Ping{7});
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "c7"}));
}

TEST(EventBusTest, SubscribingAndUnsubscribingDuringDelivery) {
    engine::EventBus bus;
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0, late = 0;
    bus.Subscribe<Ping>(&first, [&](const Ping&) {
        calls.push_back("first");
        bus.Unsubscribe<Ping>(&second);  // not called in this delivery
        bus.Unsubscribe<Ping>(&first);   // itself
        // Added during a delivery, so it waits for the next Raise and then comes after third.
        bus.Subscribe<Ping>(&late, [&](const Ping&) { calls.push_back("late"); });
    });
    bus.Subscribe<Ping>(&second, [&](const Ping&) { calls.push_back("second"); });
    bus.Subscribe<Ping>(&third, [&](const Ping&) { calls.push_back("third"); });
    bus.Raise(Ping{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    bus.Raise(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
    bus.UnsubscribeAll(&third);
    // First and second left during the first delivery and third just now, so only late remains.
    EXPECT_EQ(bus.ListenerCount<Ping>(), 1u);
}

TEST(EventBusTest, ListenerAddingManyListenersDuringDeliveryStaysValid) {
    engine::EventBus bus;
    int owner = 0;
    int calls = 0;
    bus.Subscribe<Ping>(&owner, [&](const Ping&) {
        // Forces the listener vector to grow while this handler runs.
        for (int i = 0; i < 100; ++i) bus.Subscribe<Ping>(&owner, [&](const Ping&) { ++calls; });
        // Uses the handler's captures after the growth, so the running handler must survive a
        // reallocation. The new listeners are not called in this delivery, hence one call, not
        // 101.
        ++calls;
    });
    bus.Raise(Ping{0});
    EXPECT_EQ(calls, 1);
}

TEST(SignalTest, CallbackKeepsLastAssignment) {
    engine::Callback<int> cb;
    int got = 0;
    cb = [&](int v) { got = v; };
    // Assignment replaces the handler rather than adding one, so 3 gives 30.
    cb = [&](int v) { got = v * 10; };
    cb(3);
    EXPECT_EQ(got, 30);
    cb.Clear();
    cb(4);  // no handler: nothing happens
    EXPECT_EQ(got, 30);
}

}  // namespace
