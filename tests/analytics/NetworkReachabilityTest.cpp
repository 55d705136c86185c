/*
 * Checks the rule that decides whether the machine counts as online, first on made-up interface
 * lists, then on the real ones, then with the answer forced. The override is static state shared
 * by all tests, so it is cleared before the real answer is asked for and again after it was
 * forced.
 */
#include "runtime/analytics/NetworkReachability.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using Interface = NetworkReachability::Interface;

TEST(NetworkReachabilityTest, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
  struct Case {
    const char* what;
    // The flags after the name are, in order: up, loopback, has an address.
    std::vector<Interface> interfaces;
    bool reachable;
  } const cases[] = {
      {"none", {}, false},
      {"loopback only", {{"lo", true, true, true}}, false},
      {"down", {{"eth0", false, false, true}}, false},
      {"up without address", {{"eth0", true, false, false}}, false},
      {"up with address", {{"eth0", true, false, true}}, true},
      {"one of several",
       {{"lo", true, true, true}, {"eth0", false, false, true}, {"wlan0", true, false, true}},
       true},
  };
  for (auto& c : cases) EXPECT_EQ(NetworkReachability::AnyReachable(c.interfaces), c.reachable) << c.what;
}

TEST(NetworkReachabilityTest, TheMachinesAnswerAgreesWithItsInterfaces) {
  NetworkReachability::SetOverride(std::nullopt);
  // The result depends on the machine, so the test compares two routes to it instead of expecting
  // true.
  EXPECT_EQ(NetworkReachability::IsReachable(),
            NetworkReachability::AnyReachable(NetworkReachability::Interfaces()));
}

TEST(NetworkReachabilityTest, AnOverrideFixesTheAnswer) {
  for (bool value : {true, false}) {
    NetworkReachability::SetOverride(value);
    EXPECT_EQ(NetworkReachability::IsReachable(), value);
  }
  NetworkReachability::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace rt
