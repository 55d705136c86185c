/*
 * Keeps the settings in an ordered map, where no medium can fail: the operations here return true,
 * and a missing key shows only in `found`.
 */
#include "runtime/storage/MemorySettingsStore.h"

namespace rt {

MemorySettingsStore::MemorySettingsStore(const Entries& seed) {
  // With duplicate keys the last one wins.
  for (auto& [key, value] : seed) values_[key] = value;
}

bool MemorySettingsStore::Read(const std::string& key, std::int32_t& value, bool& found) {
  auto it = values_.find(key);
  found = it != values_.end();
  // `value` stays untouched for a missing key.
  if (found) value = it->second;
  return true;
}

bool MemorySettingsStore::Write(const std::string& key, std::int32_t value) {
  values_[key] = value;
  return true;
}

bool MemorySettingsStore::Erase(const std::string& key) {
  values_.erase(key);
  return true;
}

bool MemorySettingsStore::EraseAll() {
  values_.clear();
  return true;
}

bool MemorySettingsStore::ReadAll(Entries& out) {
  out.assign(values_.begin(), values_.end());
  return true;
}

}  // namespace rt
