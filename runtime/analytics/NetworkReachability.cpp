/*
 * Lists the system's interfaces and decides from them whether a network is there, unless an
 * override is set. IsReachable consults the override first, and only without one passes Interfaces
 * to AnyReachable.
 */
#include "runtime/analytics/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace rt {
namespace {

std::optional<bool>& Override() {
  static std::optional<bool> value;
  return value;
}

}  // namespace

std::vector<NetworkReachability::Interface> NetworkReachability::Interfaces() {
  std::vector<Interface> out;
  ifaddrs* list = nullptr;
  // A failed query gives an empty list, which AnyReachable counts as unreachable.
  if (getifaddrs(&list) != 0) return out;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    Interface i;
    i.name = a->ifa_name ? a->ifa_name : "";
    i.up = (a->ifa_flags & IFF_UP) != 0;
    i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    // ifa_addr can be null, and Linux also lists link-layer entries, so one name may appear both
    // with and without an address.
    i.hasAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    out.push_back(std::move(i));
  }
  freeifaddrs(list);
  return out;
}

bool NetworkReachability::AnyReachable(const std::vector<Interface>& interfaces) {
  return std::any_of(interfaces.begin(), interfaces.end(),
                     [](const Interface& i) { return i.up && !i.loopback && i.hasAddress; });
}

bool NetworkReachability::IsReachable() {
  // Tests for presence, not value, so an override of false counts too.
  if (Override()) return *Override();
  return AnyReachable(Interfaces());
}

void NetworkReachability::SetOverride(std::optional<bool> reachable) {
  Override() = reachable;
}

}  // namespace rt
