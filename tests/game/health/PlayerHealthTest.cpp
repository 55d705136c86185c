/*
 * Follows the player's hit points from the first frame through an upgrade bought during play. The
 * first frame takes the maximum from the health upgrade and fills the hit points, and a purchase
 * later does the same again. The bar comes from a template parsed here and must show each new
 * value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/PlayerData.h"
#include "game/health/HealthBar.h"
#include "game/health/PlayerHealth.h"
#include "game/progression/UpgradeConfig.h"
#include "runtime/content/Template.h"
#include "runtime/core/Runtime.h"
#include "runtime/storage/StoredSettings.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "tests/game/health/HealthEventLog.h"

namespace gridblast {
namespace {

using Log = std::vector<std::string>;

// A bar template with a filling image and a number, as the level rig ships it.
rt::Template BarTemplate() {
  // HealthBar refers to its image and number by name, so "Fill" and "Number" must match the names
  // of the children below.
  return rt::Template(rt::Json::parse(R"({
    "name": "Bar",
    "components": [{"type": "RectTransform"},
                   {"type": "HealthBar", "innerImage": "Fill", "currentHealth": "Number"}],
    "children": [{"name": "Fill", "components": [{"type": "RectTransform"},
                                                 {"type": "Image", "fillMethod": "Horizontal"}]},
                 {"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]
  })"),
                      "test bar", "Bar");
}

// A player on a fresh store (health upgrade at level 0) and its first frame still to come.
class PlayerHealthTest : public ::testing::Test {
 protected:
  // The store is swapped before the player exists, so no saved upgrade can change the expected
  // 150. The bar template has to be set before the first frame runs.
  void SetUp() override {
    rt::StoredSettings::UseInMemory();
    player = &runtime.CreateObject("Player").AddComponent<PlayerHealth>();
    player->healthBar = &barTemplate;
  }

  rt::Runtime runtime;
  rt::Template barTemplate = BarTemplate();
  PlayerHealth* player = nullptr;
};

TEST_F(PlayerHealthTest, TheFirstFrameHealsFromOneToTheUpgradedMaximum) {
  HealthEventLog log(*player);

  runtime.Frame();

  EXPECT_EQ(player->MaxHp(), 150);
  EXPECT_EQ(player->HP(), 150);
  EXPECT_EQ(log.Take(), (Log{"changed(150) hp 1", "heal(150)"}));
}

TEST_F(PlayerHealthTest, BuyingTheHealthUpgradeMidRoundRefillsToTheNewMaximum) {
  runtime.Frame();
  runtime.Frame();  // the bar's own first frame
  // Lowered so that a refill can be told from hit points that merely grew with the maximum: 30
  // plus the 25 gained would be 55, not 175.
  player->SetHP(30);
  PlayerData::Instance()->SetCoins(25);
  HealthEventLog log(*player);

  UpgradeConfig::HealthUpgrade().BuyLevelUp();

  EXPECT_EQ(player->MaxHp(), 175);
  EXPECT_EQ(player->HP(), 175);
  EXPECT_EQ(log.Take(), (Log{"changed(175) hp 30", "heal(175)"}));
  HealthBar* bar = player->Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maxValue, 175);
  // No frame runs after the purchase, so the bar must have been updated within the purchase
  // itself.
  EXPECT_EQ(bar->currentHealth->text, "175");
  EXPECT_FLOAT_EQ(bar->innerImage->FillAmount(), 1.0f);
}

}  // namespace
}  // namespace gridblast
