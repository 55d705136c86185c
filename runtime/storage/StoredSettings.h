#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/storage/SettingsStore.h"

namespace rt {

// The saved settings of the game: 32-bit integers by string key, read from the store on every access
// (nothing is cached, so a value is always what was last written). Until Open is called the values
// live in memory. A medium that fails while the game runs hands its values over to memory with one
// warning, so the game goes on.
class StoredSettings {
 public:
  static constexpr const char* kFileName = "settings.db";

  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static void SetInt(const std::string& key, std::int32_t value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Uses the store file kFileName in `directory`, creating both when missing. A file whose contents
  // are damaged is moved aside and a fresh one is started; a store that cannot be used now (a folder
  // that cannot be written, permissions, a lock held elsewhere, a folder where its journal goes) is
  // left as it is and the values live in memory (seeded from the file when it can be read). Either
  // case logs one warning.
  // Returns whether the values will outlive this run.
  static bool Open(const std::filesystem::path& directory);
  // Fresh, empty values in memory (tests, or a run that must not touch the disk).
  static void UseInMemory();
  static void Use(std::unique_ptr<SettingsStore> store);

  static bool Persistent();
  static std::string Location();
};

}  // namespace rt
