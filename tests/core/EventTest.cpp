/*
 * Exercises an event's callback list and the subscription objects tied to it. Callbacks are added
 * plainly and removed by token or by object and method, or they are held by a subscription that
 * removes them when it is destroyed, reset or assigned over. The tests write what was called into
 * a vector and compare it after an invoke, so both the set of callbacks and their order count.
 * Several tests change the list from inside a running callback, and the last two let the event die
 * or be cleared before the subscription leaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Event.h"

namespace {

// Two methods with the same signature, so that a removal has to match the method as well as the
// object. The vector is borrowed from the test.
struct Listener {
  std::vector<int>* seen;
  void On(int v) { seen->push_back(v); }
  void Twice(int v) { seen->push_back(v * 2); }
};

TEST(EventTest, InvokesInOrderAndRemovesByTokenAndByMethod) {
  std::vector<int> seen;
  rt::Event<int> e;
  Listener a{&seen}, b{&seen};
  auto t = e.Add([&](int v) { seen.push_back(v + 100); });
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::Twice);
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{101, 1, 2}));
  e.Remove(t);
  e.Remove(&b, &Listener::On);  // not subscribed with that method: nothing happens
  e.Remove(&a, &Listener::On);
  seen.clear();
  e.Invoke(3);
  // Only the second listener's doubling is left: 3 * 2 = 6. Had the mismatched removal matched on
  // the object alone, the list would be empty.
  EXPECT_EQ(seen, (std::vector<int>{6}));
}

TEST(EventTest, RemovalDuringInvokeIsSafeAndAdditionsWaitForTheNextInvoke) {
  rt::Event<> e;
  std::vector<std::string> seen;
  // Declared before the first callback, which captures it by reference and reads it only when
  // invoked, after the real token has been stored.
  rt::Event<>::Token second = 0;
  e.Add([&] {
    seen.push_back("first");
    e.Remove(second);
    e.Add([&] { seen.push_back("added"); });
  });
  second = e.Add([&] { seen.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
  seen.clear();
  // The first callback runs again, so it removes a token that is already gone and adds one more
  // callback. That new one waits too, which is why "added" appears once and not twice.
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, SelfRemovalDuringInvoke) {
  rt::Event<> e;
  int calls = 0;
  // The callback needs its own token, which exists only after Add returns, so it is captured by
  // reference and filled in afterwards.
  rt::Event<>::Token self = 0;
  self = e.Add([&] {
    ++calls;
    e.Remove(self);
  });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.Empty());
}

TEST(EventTest, BoundEventCallsDataListenersFirst) {
  rt::BoundEvent<int> e;
  std::vector<std::string> seen;
  e.Add([&](int) { seen.push_back("code"); });
  // Added second but expected first, so the order between the two kinds does not follow the order
  // of adding.
  e.AddDataListener({"Target", "Op", [&](int v) { seen.push_back("data " + std::to_string(v)); }});
  e.Invoke(7);
  EXPECT_EQ(seen, (std::vector<std::string>{"data 7", "code"}));
}

// Subscriptions: the callback stays exactly as long as its subscription holds it.
struct SubscriptionTest : ::testing::Test {
  rt::Event<int> e;
  std::vector<std::string> seen;
  // The name is copied into the callback because the parameter is gone by the time the event runs
  // it.
  rt::Event<int>::Callback Note(std::string name) {
    return [this, name](int) { seen.push_back(name); };
  }
  // Clears first, so the result covers exactly one invoke, and returns a copy that a later call
  // does not change.
  std::vector<std::string> Heard() {
    seen.clear();
    e.Invoke(0);
    return seen;
  }
};

TEST_F(SubscriptionTest, LeavesWhenDestroyedOrReset) {
  auto kept = e.Subscribe(Note("kept"));
  {
    auto scoped = e.Subscribe(Note("scoped"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"kept", "scoped"}));
  }
  EXPECT_EQ(Heard(), (std::vector<std::string>{"kept"}));
  kept.Reset();
  EXPECT_FALSE(kept);
  EXPECT_TRUE(e.Empty());
  kept.Reset();  // twice is harmless
}

TEST_F(SubscriptionTest, MovingHandsTheCallbackOnAndAssigningOverLeaves) {
  auto a = e.Subscribe(Note("a"));
  rt::Subscription moved(std::move(a));
  EXPECT_FALSE(a);
  EXPECT_TRUE(moved);
  a.Reset();  // the moved-from one holds nothing: "a" stays
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a"}));

  moved = e.Subscribe(Note("b"));  // "a" leaves, "b" stays
  EXPECT_EQ(Heard(), (std::vector<std::string>{"b"}));
  rt::Subscription empty;
  // Assigning an empty subscription over a full one also makes the old callback leave.
  moved = std::move(empty);
  EXPECT_TRUE(e.Empty());

  auto self = e.Subscribe(Note("self"));
  rt::Subscription& alias = self;
  // A move onto itself must keep the callback. An assignment that let go of its target before
  // taking the source would lose it.
  self = std::move(alias);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"self"}));
}

TEST_F(SubscriptionTest, ResettingItselfDuringInvokeStopsAtOnce) {
  rt::Subscription once;
  once = e.Subscribe([&](int) {
    seen.push_back("once");
    once.Reset();
  });
  auto after = e.Subscribe(Note("after"));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"once", "after"}));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"after"}));
}

TEST_F(SubscriptionTest, AListOfSubscriptionsToEventsOfDifferentTypesLeavesTogether) {
  rt::Event<> click;
  // The pointer must be set before the first invoke, as On writes through it.
  Listener listener{nullptr};
  std::vector<int> values;
  listener.seen = &values;
  // The subscription type does not name the event's argument types, so one vector can hold both
  // kinds.
  std::vector<rt::Subscription> wiring;
  wiring.push_back(e.Subscribe(&listener, &Listener::On));
  wiring.push_back(click.Subscribe([&] { values.push_back(-1); }));
  e.Invoke(4);
  click.Invoke();
  EXPECT_EQ(values, (std::vector<int>{4, -1}));
  wiring.clear();
  EXPECT_TRUE(e.Empty());
  EXPECT_TRUE(click.Empty());
}

// The owner of an event can go first (its object destroyed while the listener stays): leaving then does
// nothing, and a new event (perhaps at the same address) is not touched.
TEST(SubscriptionLifetimeTest, TheEventMayDieFirst) {
  // Held on the heap so that the event can be destroyed while the subscription is still in scope.
  auto event = std::make_unique<rt::Event<>>();
  rt::Subscription s = event->Subscribe([] {});
  EXPECT_TRUE(s);
  event.reset();
  EXPECT_FALSE(s);
  event = std::make_unique<rt::Event<>>();
  int calls = 0;
  event->Add([&calls] { ++calls; });
  s.Reset();
  event->Invoke();
  EXPECT_EQ(calls, 1);
}

// A cleared event (a scene-scoped one at a level change) forgets its subscribers; their later leaving
// must not take out callbacks added after the clear.
TEST(SubscriptionLifetimeTest, LeavingAfterAClearTakesOutNothingElse) {
  rt::Event<> e;
  rt::Subscription before = e.Subscribe([] {});
  e.Clear();
  int calls = 0;
  rt::Subscription after = e.Subscribe([&] { ++calls; });
  // If this took out the newer callback, the count below would stay at 0.
  before.Reset();
  e.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
