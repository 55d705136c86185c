#include <gtest/gtest.h>

#include "runtime/core/Event.h"

namespace {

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
  EXPECT_EQ(seen, (std::vector<int>{6}));
}

TEST(EventTest, RemovalDuringInvokeIsSafeAndAdditionsWaitForTheNextInvoke) {
  rt::Event<> e;
  std::vector<std::string> seen;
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
  e.Invoke();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, SelfRemovalDuringInvoke) {
  rt::Event<> e;
  int calls = 0;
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
  e.AddDataListener({"Target", "Op", [&](int v) { seen.push_back("data " + std::to_string(v)); }});
  e.Invoke(7);
  EXPECT_EQ(seen, (std::vector<std::string>{"data 7", "code"}));
}

}  // namespace
