#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Whether the machine can reach a network at all, judged from its interfaces: any interface that is
// up, is not a loopback and carries an IPv4 or IPv6 address counts.
class NetworkReachability {
 public:
  struct Interface {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false;
  };

  static bool IsReachable();
  // One entry per interface address the system lists.
  static std::vector<Interface> Interfaces();
  static bool AnyReachable(const std::vector<Interface>& interfaces);
  // Fixes the answer of IsReachable (tests; an empty value asks the system again).
  static void SetOverride(std::optional<bool> reachable);
};

}  // namespace rt
