#pragma once
#include <string>
#include <vector>

#include "game/health/Health.h"

namespace gridblast {

// Writes every event of a hit-point holder into one list, in the order they are raised; the value
// change also notes the hit points the holder still held during the call.
class HealthEventLog {
 public:
  explicit HealthEventLog(Health& health) {
    health.onHealthChanged.Add([this, &health](int v) {
      entries.push_back("changed(" + std::to_string(v) + ") hp " + std::to_string(health.HP()));
    });
    health.onDamage.Add([this](int v) { entries.push_back("damage(" + std::to_string(v) + ")"); });
    health.OnHeal.Add([this](int v) { entries.push_back("heal(" + std::to_string(v) + ")"); });
    health.onDead.Add([this] { entries.push_back("dead"); });
    health.OnDead.Add([this] { entries.push_back("Dead"); });
  }

  // What was logged since the last call.
  std::vector<std::string> Take() {
    auto out = std::move(entries);
    entries.clear();
    return out;
  }

  std::vector<std::string> entries;
};

}  // namespace gridblast
