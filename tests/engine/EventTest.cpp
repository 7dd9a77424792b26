/*
 * Pins down what happens when callbacks are added, removed or cleared, between passes and from
 * inside a running Invoke. A removal counts at once, even for a callback still to come in the same
 * pass, while an addition waits for the next pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using Engine::Event;
using Engine::EventHandle;

TEST(EventTest, AddInvokeRemove)
{
    Event event;
    int a = 0, b = 0;
    EventHandle ha = event.Add([&] { ++a; });
    event.Add([&] { ++b; });
    event.Invoke();
    event.Remove(ha);
    event.Remove(ha);
    // A stale handle or one never given out removes nothing, so b's callback is still counted.
    event.Remove(12345);
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, CallbackRemovingAnotherSkipsItAtOnce)
{
    Event event;
    std::vector<int> order;
    EventHandle second = 0;
    event.Add([&] {
        order.push_back(1);
        event.Remove(second);
    });
    second = event.Add([&] { order.push_back(2); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST(EventTest, CallbackAddingRunsFromNextInvoke)
{
    Event event;
    int added = 0;
    event.Add([&] { event.Add([&] { ++added; }); });
    event.Invoke();
    EXPECT_EQ(added, 0);
    event.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, CallbackRemovingItselfAndClearingDuringInvoke)
{
    Event event;
    int calls = 0;
    EventHandle self = 0;
    self = event.Add([&] {
        ++calls;
        event.Remove(self);
    });
    // Clear runs before the third callback has its turn, so calls stays at 1.
    event.Add([&] { event.Clear(); });
    event.Add([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, TypedArguments)
{
    Engine::EventOf<int> event;
    int sum = 0;
    event.Add([&](int v) { sum += v; });
    event.Invoke(5);
    event.Invoke(7);
    EXPECT_EQ(sum, 12);
}
