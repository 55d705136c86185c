#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

// A backend of the saved settings: 32-bit integers by string key. Operations answer false (or an
// empty read) when the medium failed, so that the caller can fall back instead of losing the game.
class SettingsStore {
 public:
  using Entries = std::vector<std::pair<std::string, std::int32_t>>;

  virtual ~SettingsStore() = default;

  // `found` is cleared for a missing key; false means the read itself failed.
  virtual bool Read(const std::string& key, std::int32_t& value, bool& found) = 0;
  virtual bool Write(const std::string& key, std::int32_t value) = 0;
  virtual bool Erase(const std::string& key) = 0;
  virtual bool EraseAll() = 0;
  virtual bool ReadAll(Entries& out) = 0;

  // Whether values outlive the process.
  virtual bool Persistent() const = 0;
  // Where the values live, for messages ("memory" or a file path).
  virtual std::string Location() const = 0;
  // The reason of the last failed operation.
  virtual std::string LastError() const { return {}; }
};

}  // namespace rt
