#pragma once
#include <map>

#include "runtime/storage/SettingsStore.h"

namespace rt {

// Settings that last for this run only: the store of tests and the fallback when no file can be used.
class MemorySettingsStore : public SettingsStore {
 public:
  MemorySettingsStore() = default;
  explicit MemorySettingsStore(const Entries& seed);

  bool Read(const std::string& key, std::int32_t& value, bool& found) override;
  bool Write(const std::string& key, std::int32_t value) override;
  bool Erase(const std::string& key) override;
  bool EraseAll() override;
  bool ReadAll(Entries& out) override;
  bool Persistent() const override { return false; }
  std::string Location() const override { return "memory"; }

 private:
  std::map<std::string, std::int32_t> values_;
};

}  // namespace rt
