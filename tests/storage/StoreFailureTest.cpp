/*
 * Checks what StoredSettings does when its store fails while in use: it must warn once, carry on
 * in memory and keep the values it can still read. Two fake stores built on the in-memory one play
 * the failing medium, one refusing writes after a set number and the other refusing all reads.
 * StoredSettings is reached through static calls, so the fixture puts it back in memory after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/storage/MemorySettingsStore.h"
#include "runtime/storage/StoredSettings.h"
#include "tests/support/LogCapture.h"

namespace rt {
namespace {

// A store on a medium that stops taking writes (a disk that fills up while the game runs).
class FillingStore : public MemorySettingsStore {
 public:
  explicit FillingStore(int writesLeft) : writesLeft_(writesLeft) {}
  bool Write(const std::string& key, std::int32_t value) override {
    // With writesLeft 2, the first two writes see 2 and 1 and succeed; the third sees 0 and fails.
    // Reads are not overridden, so earlier values stay readable after that.
    if (writesLeft_-- <= 0) return false;
    return MemorySettingsStore::Write(key, value);
  }
  bool Persistent() const override { return true; }
  std::string Location() const override { return "/full/disk/settings.db"; }
  std::string LastError() const override { return "database or disk is full"; }

 private:
  int writesLeft_;
};

// A store that cannot even be read any more (the file vanished with its medium).
class DeadStore : public MemorySettingsStore {
 public:
  bool Read(const std::string&, std::int32_t&, bool&) override { return false; }
  bool ReadAll(Entries&) override { return false; }
  bool Persistent() const override { return true; }
  std::string Location() const override { return "/gone/settings.db"; }
  std::string LastError() const override { return "disk I/O error"; }
};

class StoreFailureTest : public ::testing::Test {
 protected:
  // Runs while the log capture still exists, because members are destroyed after TearDown.
  void TearDown() override { StoredSettings::UseInMemory(); }
  gbtest::LogCapture warnings_{log::Level::Warn};
};

TEST_F(StoreFailureTest, AFullDiskHandsTheValuesToMemoryWithOneWarning) {
  StoredSettings::Use(std::make_unique<FillingStore>(2));
  StoredSettings::SetInt("Coins", 120);
  StoredSettings::SetInt("LastLevel", 3);
  EXPECT_TRUE(warnings_.lines.empty());

  StoredSettings::SetInt("Coins", 70);  // the disk is full now
  ASSERT_EQ(warnings_.lines.size(), 1u);
  EXPECT_NE(warnings_.lines[0].find("/full/disk/settings.db"), std::string::npos) << warnings_.lines[0];
  EXPECT_NE(warnings_.lines[0].find("disk is full"), std::string::npos) << warnings_.lines[0];
  // The fake store itself still answers true, so false shows that it is no longer the one in use.
  EXPECT_FALSE(StoredSettings::Persistent());
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 70);
  // LastLevel was written before the failure, so it must have been carried over; 70 is the very
  // value whose write failed.
  EXPECT_EQ(StoredSettings::GetInt("LastLevel"), 3);

  StoredSettings::SetInt("Coins", 80);
  StoredSettings::DeleteKey("LastLevel");
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 80);
  EXPECT_FALSE(StoredSettings::HasKey("LastLevel"));
  // Later writes and deletes go to memory and add no second warning.
  EXPECT_EQ(warnings_.lines.size(), 1u);
}

TEST_F(StoreFailureTest, AnUnreadableStoreReadsDefaultsAndGoesOnInMemory) {
  StoredSettings::Use(std::make_unique<DeadStore>());
  // The failed read yields the caller's default and already triggers the switch, before a write is
  // tried.
  EXPECT_EQ(StoredSettings::GetInt("Volume", 1), 1);
  EXPECT_EQ(warnings_.lines.size(), 1u);
  StoredSettings::SetInt("Volume", 0);
  EXPECT_EQ(StoredSettings::GetInt("Volume", 1), 0);
  EXPECT_EQ(warnings_.lines.size(), 1u);
}

}  // namespace
}  // namespace rt
