#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/storage/MemorySettingsStore.h"
#include "runtime/storage/StoredSettings.h"

namespace rt {
namespace {

// A store on a medium that stops taking writes (a disk that fills up while the game runs).
class FillingStore : public MemorySettingsStore {
 public:
  explicit FillingStore(int writesLeft) : writesLeft_(writesLeft) {}
  bool Write(const std::string& key, std::int32_t value) override {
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
  void SetUp() override {
    listener_ = log::AddListener([this](log::Level level, const std::string& line) {
      if (level == log::Level::Warn) warnings_.push_back(line);
    });
  }
  void TearDown() override {
    log::RemoveListener(listener_);
    StoredSettings::UseInMemory();
  }
  std::vector<std::string> warnings_;
  int listener_ = 0;
};

TEST_F(StoreFailureTest, AFullDiskHandsTheValuesToMemoryWithOneWarning) {
  StoredSettings::Use(std::make_unique<FillingStore>(2));
  StoredSettings::SetInt("Coins", 120);
  StoredSettings::SetInt("LastLevel", 3);
  EXPECT_TRUE(warnings_.empty());

  StoredSettings::SetInt("Coins", 70);  // the disk is full now
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("/full/disk/settings.db"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find("disk is full"), std::string::npos) << warnings_[0];
  EXPECT_FALSE(StoredSettings::Persistent());
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 70);
  EXPECT_EQ(StoredSettings::GetInt("LastLevel"), 3);

  StoredSettings::SetInt("Coins", 80);
  StoredSettings::DeleteKey("LastLevel");
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 80);
  EXPECT_FALSE(StoredSettings::HasKey("LastLevel"));
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(StoreFailureTest, AnUnreadableStoreReadsDefaultsAndGoesOnInMemory) {
  StoredSettings::Use(std::make_unique<DeadStore>());
  EXPECT_EQ(StoredSettings::GetInt("Volume", 1), 1);
  EXPECT_EQ(warnings_.size(), 1u);
  StoredSettings::SetInt("Volume", 0);
  EXPECT_EQ(StoredSettings::GetInt("Volume", 1), 0);
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace rt
