/*
 * Pins down how stored settings are read and in which order their writes are reported. The volume
 * and coin tests go through the key-value store, which the fixture swaps for one in memory; the
 * health test works on a settings object alone. Subscribers read the value back during the call,
 * which shows whether it was already stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/CameraSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/PlayerData.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {
namespace {

class StoredValues : public ::testing::Test {
 protected:
  // Both fixture tests begin by expecting the defaults of an empty store.
  void SetUp() override { rt::StoredSettings::UseInMemory(); }
};

TEST_F(StoredValues, VolumeIsOnOnlyForAStoredOne) {
  EXPECT_TRUE(CameraSettings::Volume());  // a fresh install has sound on
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (auto [stored, on] : cases) {
    rt::StoredSettings::SetInt("Volume", stored);
    EXPECT_EQ(CameraSettings::Volume(), on) << stored;
  }
  CameraSettings::SetVolume(false);
  // The fallback is the opposite of the expected value, so a write that stored nothing would fail
  // here.
  EXPECT_EQ(rt::StoredSettings::GetInt("Volume", 1), 0);
  CameraSettings::SetVolume(true);
  EXPECT_EQ(rt::StoredSettings::GetInt("Volume", 0), 1);
}

TEST_F(StoredValues, WritingCoinsStoresThenReportsTotalThenChange) {
  PlayerData wallet;
  EXPECT_EQ(wallet.Coins(), 0);  // a fresh install has no coins
  wallet.SetCoins(120);
  std::vector<std::string> seen;
  wallet.OnCrystalsUpdate.Add([&](int total) {
    seen.push_back("update " + std::to_string(total) + " stored " + std::to_string(wallet.Coins()));
  });
  wallet.OnCrystalsChanged.Add([&](int change) { seen.push_back("change " + std::to_string(change)); });

  wallet.SetCoins(70);
  // Writing the same total again still raises both events, with a change of 0.
  wallet.SetCoins(70);

  EXPECT_EQ(seen, (std::vector<std::string>{"update 70 stored 70", "change -50", "update 70 stored 70",
                                            "change 0"}));
  EXPECT_EQ(rt::StoredSettings::GetInt("Coins"), 70);
}

TEST(CharacterSettings, HealthSubscribersSeeTheNewValueBeforeItIsStored) {
  CharacterSettings settings;
  ASSERT_EQ(settings.Health(), 50);
  std::vector<std::pair<int, int>> calls;  // (argument, health read during the call)
  // One subscriber reads the field and the other the getter; both must still see 50 while the
  // argument is 60.
  settings.OnHealthChanged.Add([&](int v) { calls.emplace_back(v, settings.health); });
  settings.OnHealthChanged.Add([&](int v) { calls.emplace_back(v, settings.Health()); });

  settings.SetHealth(60);

  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{60, 50}, {60, 50}}));
  EXPECT_EQ(settings.Health(), 60);
}

}  // namespace
}  // namespace gridblast
