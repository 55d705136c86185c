// The saved-settings file as the game opens it at start-up. The input is the bytes of settings.db; a
// line "--wal--" splits off what follows as its write-ahead log (a run killed before it checkpointed).
// Whatever the bytes, opening never crashes, the values read back as written, and a store that says it
// keeps values keeps them across a reopen. Seeds: stores written by a bot run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/storage/StoredSettings.h"

namespace {

constexpr std::string_view kWalSeparator = "\n--wal--\n";
const char* const kKeys[] = {"Coins",
                             "Volume",
                             "LastLevel",
                             "LevelsCount",
                             "HealthUpgradeLevel",
                             "EnlargeAreaUpgradeLevel",
                             "PowerUpgradeLevel",
                             "MoneyUpgradeLevel"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fuzz::ScratchDir() / "save";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t split = bytes.find(kWalSeparator);
  std::string db(bytes.substr(0, split));
  fuzz::WriteFile(dir / rt::StoredSettings::kFileName, db);
  if (split != std::string_view::npos) {
    std::string wal(bytes.substr(split + kWalSeparator.size()));
    fuzz::WriteFile(dir / (std::string(rt::StoredSettings::kFileName) + "-wal"), wal);
  }

  bool persistent = rt::StoredSettings::Open(dir);
  for (const char* key : kKeys) rt::StoredSettings::GetInt(key);
  rt::StoredSettings::SetInt("Coins", 1234);
  rt::StoredSettings::SetInt("LastLevel", 3);
  if (rt::StoredSettings::GetInt("Coins") != 1234) fuzz::Broken("a written value did not read back");
  rt::StoredSettings::DeleteKey("Volume");
  if (rt::StoredSettings::HasKey("Volume")) fuzz::Broken("a deleted key is still there");
  // A file whose damage shows only when written hands over to memory (with a warning): then nothing
  // was promised to outlive the run.
  persistent = persistent && rt::StoredSettings::Persistent();
  rt::StoredSettings::UseInMemory();

  if (persistent) {
    // What was saved is there when the game next starts.
    rt::StoredSettings::Open(dir);
    if (rt::StoredSettings::GetInt("Coins") != 1234 || rt::StoredSettings::GetInt("LastLevel") != 3)
      fuzz::Broken("values saved to a persistent store were lost on reopening it");
    rt::StoredSettings::UseInMemory();
  }
  return 0;
}
