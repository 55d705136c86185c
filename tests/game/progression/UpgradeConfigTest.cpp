/*
 * Checks the levels kept in the settings store, the values and prices computed from them, the
 * buying of a level and the fixed-price operations of Upgrades. The store is replaced before each
 * test, but the wallet and the upgrade records are shared by the whole run, so a test sets the
 * coins and levels it depends on. Listeners go through Listen, which saves how to remove them for
 * TearDown. Event order is checked by letting several listeners append to one log and comparing
 * the whole log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/BombSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/PlayerData.h"
#include "game/progression/UpgradeConfig.h"
#include "game/progression/Upgrades.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/StoredSettings.h"

namespace gridblast {
namespace {

// A fresh in-memory store for each test. The upgrade records live for the whole run, so every test
// removes the listeners it added.
class Upgrade : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::StoredSettings::UseInMemory();
    wallet = PlayerData::Instance();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null wallet.
    ASSERT_NE(wallet, nullptr);
  }
  void TearDown() override {
    // The callbacks hold references to locals of a test body that has already returned, so they
    // must be gone before another test raises these events.
    for (auto& remove : cleanup) remove();
  }
  // The event is kept by reference until TearDown, so it has to outlive the test body. The
  // wallet's and the upgrades' events do; an event of a local object does not belong here.
  template <class E, class F>
  void Listen(E& event, F callback) {
    auto token = event.Add(callback);
    cleanup.push_back([&event, token] { event.Remove(token); });
  }

  PlayerData* wallet = nullptr;
  std::vector<std::function<void()>> cleanup;
};

// One line of the value table, used both for what is expected and for what was read. The value is
// a double because it holds whole numbers and 32-bit floats alike without loss, which allows exact
// comparison.
struct Row {
  const char* upgrade;
  int level;
  double value;
  int price;
};

// GoogleTest finds this by argument type and uses it wherever it prints a Row, instead of dumping
// the bytes.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.upgrade << " at level " << r.level;
}

// Value and price of every upgrade at a given stored level, read through the generic interface.
Row Read(const char* name, int level) {
  // Generic because the upgrades differ in type: power announces an int, money a floating-point
  // value. The level is read back from the record rather than copied from the argument, so the
  // test also sees what SetLevel kept.
  auto row = [&](auto& u) {
    u.SetLevel(level);
    return Row{name, u.Level(), static_cast<double>(u.Value()), u.Price()};
  };
  std::string n = name;
  if (n == "HealthUpgrade") return row(UpgradeConfig::HealthUpgrade());
  if (n == "EnlargeAreaUpgrade") return row(UpgradeConfig::EnlargeAreaUpgrade());
  if (n == "PowerUpgrade") return row(UpgradeConfig::PowerUpgrade());
  // Every name not matched above ends up here, so a new upgrade in the table needs its own line
  // before this one.
  return row(UpgradeConfig::MoneyUpgrade());
}

TEST_F(Upgrade, AFreshStoreGivesTheStartValuesAndPricesUnderTheirKeys) {
  EXPECT_EQ(UpgradeConfig::HealthUpgrade().Level(), 0);
  EXPECT_EQ(UpgradeConfig::HealthUpgrade().Value(), 150);
  EXPECT_EQ(UpgradeConfig::HealthUpgrade().Price(), 25);
  EXPECT_EQ(UpgradeConfig::EnlargeAreaUpgrade().Value(), 3);
  EXPECT_EQ(UpgradeConfig::EnlargeAreaUpgrade().Price(), 200);
  EXPECT_EQ(UpgradeConfig::PowerUpgrade().Value(), 50);
  EXPECT_EQ(UpgradeConfig::PowerUpgrade().Price(), 25);
  EXPECT_EQ(UpgradeConfig::MoneyUpgrade().Value(), 0.0f);
  EXPECT_EQ(UpgradeConfig::MoneyUpgrade().Price(), 25);

  // Only the levels are stored, each under the upgrade's name followed by "Level".
  UpgradeConfig::HealthUpgrade().SetLevel(1);
  UpgradeConfig::EnlargeAreaUpgrade().SetLevel(2);
  UpgradeConfig::PowerUpgrade().SetLevel(3);
  UpgradeConfig::MoneyUpgrade().SetLevel(4);
  // The four levels differ, so two upgrades sharing or swapping keys would show up here.
  EXPECT_EQ(rt::StoredSettings::GetInt("HealthUpgradeLevel"), 1);
  EXPECT_EQ(rt::StoredSettings::GetInt("EnlargeAreaUpgradeLevel"), 2);
  EXPECT_EQ(rt::StoredSettings::GetInt("PowerUpgradeLevel"), 3);
  EXPECT_EQ(rt::StoredSettings::GetInt("MoneyUpgradeLevel"), 4);
}

class UpgradeAtLevel : public Upgrade, public ::testing::WithParamInterface<Row> {};

TEST_P(UpgradeAtLevel, ComputesValueAndNextPriceFromTheStoredLevel) {
  const Row& expected = GetParam();
  Row got = Read(expected.upgrade, expected.level);
  EXPECT_EQ(got.level, expected.level);
  EXPECT_EQ(got.value, expected.value);
  EXPECT_EQ(got.price, expected.price);
}

// The suffix of each test name joins upgrade and level, giving MoneyUpgrade3 and MoneyUpgrade20.
// The pair must stay unique within the table, as GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeAtLevel,
    ::testing::Values(Row{"HealthUpgrade", 4, 250, 125}, Row{"EnlargeAreaUpgrade", 2, 5, 1200},
                      // 32-bit arithmetic: 0.05 x 3 is the float nearest 0.15, 0.05 x 20 exactly 1.
                      Row{"MoneyUpgrade", 3, 0.15000000596046448, 100}, Row{"MoneyUpgrade", 20, 1.0, 525}),
    [](const auto& info) { return std::string(info.param.upgrade) + std::to_string(info.param.level); });

TEST_F(Upgrade, BuyingWithExactlyThePriceStoresTheLevelThenPaysThenAnnounces) {
  // 25 is the price at level 0, so this is the smallest purse that can buy.
  wallet->SetCoins(25);
  auto& power = UpgradeConfig::PowerUpgrade();
  std::vector<std::string> log;
  // Reading the level inside the wallet's event proves the order: it is already 1 when the coins
  // drop to 0, so the level was raised before the payment.
  Listen(wallet->OnCrystalsUpdate, [&](int total) {
    log.push_back("coins " + std::to_string(total) + " at level " + std::to_string(power.Level()));
  });
  Listen(wallet->OnCrystalsChanged, [&](int change) { log.push_back("change " + std::to_string(change)); });
  Listen(power.OnChangeValue, [&](int value) { log.push_back("value " + std::to_string(value)); });

  power.BuyLevelUp();

  EXPECT_EQ(power.Level(), 1);
  EXPECT_EQ(power.Value(), 75);
  EXPECT_EQ(wallet->Coins(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"coins 0 at level 1", "change -25", "value 75"}));
}

TEST_F(Upgrade, BuyingWithOneCoinTooFewChangesNothing) {
  wallet->SetCoins(24);
  auto& power = UpgradeConfig::PowerUpgrade();
  int events = 0;
  Listen(wallet->OnCrystalsUpdate, [&](int) { ++events; });
  Listen(wallet->OnCrystalsChanged, [&](int) { ++events; });
  Listen(power.OnChangeValue, [&](int) { ++events; });

  power.BuyLevelUp();

  EXPECT_EQ(power.Level(), 0);
  // A level of 0 alone would not prove this, since a missing key reads as 0 too. The refused
  // purchase must not write the key at all.
  EXPECT_FALSE(rt::StoredSettings::HasKey("PowerUpgradeLevel"));
  EXPECT_EQ(wallet->Coins(), 24);
  EXPECT_EQ(events, 0);
}

TEST_F(Upgrade, SetAllDirtyBringsEveryLevelToZeroAndAnnouncesTheStartValuesInOrder) {
  UpgradeConfig::HealthUpgrade().SetLevel(2);
  UpgradeConfig::EnlargeAreaUpgrade().SetLevel(1);
  UpgradeConfig::PowerUpgrade().SetLevel(5);
  UpgradeConfig::MoneyUpgrade().SetLevel(3);
  std::vector<std::string> log;
  auto note = [&](const char* name) {
    // The value's type decides the text: an int gives "150", a float gives "0.000000". The log is
    // held by reference and must outlive the calls.
    return [&log, name](auto value) { log.push_back(std::string(name) + " " + std::to_string(value)); };
  };
  Listen(UpgradeConfig::HealthUpgrade().OnChangeValue, note("health"));
  Listen(UpgradeConfig::EnlargeAreaUpgrade().OnChangeValue, note("area"));
  Listen(UpgradeConfig::PowerUpgrade().OnChangeValue, note("power"));
  Listen(UpgradeConfig::MoneyUpgrade().OnChangeValue, note("money"));

  UpgradeConfig::SetAllDirty();

  EXPECT_EQ(log, (std::vector<std::string>{"health 150", "area 3", "power 50", "money 0.000000"}));
  // The fallback of -7 tells a stored 0 from a missing key.
  EXPECT_EQ(rt::StoredSettings::GetInt("HealthUpgradeLevel", -7), 0);
  EXPECT_EQ(rt::StoredSettings::GetInt("EnlargeAreaUpgradeLevel", -7), 0);
  EXPECT_EQ(rt::StoredSettings::GetInt("PowerUpgradeLevel", -7), 0);
  EXPECT_EQ(rt::StoredSettings::GetInt("MoneyUpgradeLevel", -7), 0);
}

// The fixed-price operations of the Upgrades component, each one coin short and then with exactly its
// price: the shared settings are raised (the shown health through its announcing property) and the
// wallet is emptied.
TEST_F(Upgrade, TheFixedPriceOperationsNeedTheirWholePrice) {
  struct Case {
    const char* name;
    void (Upgrades::*operation)();
    int price;
  };
  const Case cases[] = {{"health", &Upgrades::HealthUpgrade, 50},
                        {"damage", &Upgrades::DamageUpgrade, 50},
                        {"distance", &Upgrades::DistanceUpgrade, 100}};
  for (const Case& c : cases) {
    // Everything is rebuilt for each case, so an earlier raise cannot leak into the start values
    // of 50, 10 and 2.
    rt::Runtime runtime;
    BombSettings bombSettings;
    CharacterSettings playerSettings;
    auto& upgrades = runtime.CreateObject("Shop").AddComponent<Upgrades>();
    upgrades.bombSettings = &bombSettings;
    upgrades.playerSettings = &playerSettings;
    int announced = 0;
    // Added directly and not through Listen, because these settings are local and end with the
    // loop pass, before TearDown runs.
    playerSettings.OnHealthChanged.Add([&](int value) { announced = value; });

    wallet->SetCoins(c.price - 1);
    (upgrades.*c.operation)();
    EXPECT_EQ(playerSettings.health, 50) << c.name;
    EXPECT_EQ(bombSettings.damage, 10) << c.name;
    EXPECT_EQ(bombSettings.explosionDistance, 2.0f) << c.name;
    EXPECT_EQ(wallet->Coins(), c.price - 1) << c.name;

    wallet->SetCoins(c.price);
    (upgrades.*c.operation)();
    bool health = c.operation == &Upgrades::HealthUpgrade;
    EXPECT_EQ(playerSettings.health, health ? 60 : 50) << c.name;
    // The 0 for damage and distance is the untouched start value: neither operation may announce a
    // health change.
    EXPECT_EQ(announced, health ? 60 : 0) << c.name;
    EXPECT_EQ(bombSettings.damage, c.operation == &Upgrades::DamageUpgrade ? 20 : 10) << c.name;
    EXPECT_EQ(bombSettings.explosionDistance, c.operation == &Upgrades::DistanceUpgrade ? 3.0f : 2.0f)
        << c.name;
    EXPECT_EQ(wallet->Coins(), 0) << c.name;
  }
}

}  // namespace
}  // namespace gridblast
