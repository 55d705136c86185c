/*
 * Checks the arena generator through its results: the character grid from LayOut and the scene
 * JSON from SceneText. The first test goes over each cell of three differing plans, the second
 * compares layouts by seed, and the third writes a generated scene to a temporary folder and has
 * the scene loader prepare it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "runtime/content/ErrorList.h"
#include "runtime/content/SceneLoader.h"
#include "tests/support/TempDirectory.h"
#include "tools/genarena/ArenaLayout.h"

namespace {

using gridblast::arena::ArenaPlan;

std::map<char, int> Count(const std::vector<std::string>& rows) {
  std::map<char, int> n;
  for (const auto& row : rows)
    for (char c : row) ++n[c];
  return n;
}

// Counts the steps along rows and columns, ignoring walls, from the player's cell at row size - 2,
// column 1. With size 9 the player stands at (7, 1), so the exit at (1, 7) is 6 + 6 = 12 steps
// away.
int Steps(int r, int c, int size) {
  return std::abs(r - (size - 2)) + std::abs(c - 1);
}

TEST(ArenaLayout, WallsPillarsCornersAndCountsHoldForEveryPlan) {
  struct Case {
    const char* name;
    ArenaPlan plan;
  };
  ArenaPlan big;
  big.size = 63;
  big.boxes = 800;
  big.enemies = {{.symbol = 'z', .templateName = "templates/Zombie", .count = 30},
                 {.symbol = 'g', .templateName = "templates/Ghost", .count = 5}};
  ArenaPlan open;
  open.size = 49;
  open.pillars = false;
  open.enemies = {{.symbol = 'z', .templateName = "templates/Zombie", .count = 500}};
  open.playerClearance = 4;
  open.enemyDistance = 10;
  ArenaPlan crammed;  // more boxes than cells: every free cell gets one
  crammed.size = 9;
  crammed.boxes = 10000;
  const Case cases[] = {{"big", big}, {"open", open}, {"crammed", crammed}};

  for (const auto& [name, plan] : cases) {
    auto rows = gridblast::arena::LayOut(plan);
    const int n = plan.size;
    // The size checks are fatal because the loops below index rows and cells by `n`.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(n)) << name;
    for (int r = 0; r < n; ++r) {
      ASSERT_EQ(rows[r].size(), static_cast<std::size_t>(n)) << name;
      for (int c = 0; c < n; ++c) {
        char cell = rows[r][c];
        bool border = r == 0 || c == 0 || r == n - 1 || c == n - 1;
        bool pillar = plan.pillars && r % 2 == 0 && c % 2 == 0;
        EXPECT_EQ(cell == '#', border || pillar) << name << " at " << r << "," << c;
        // Enemies are recognised by exclusion, so a symbol that no group of the plan uses is held
        // to the distance rules as well.
        bool enemy = cell != '#' && cell != '-' && cell != 'B' && cell != 'P' && cell != 'E';
        if (cell == 'B' || enemy) {
          EXPECT_GT(Steps(r, c, n), plan.playerClearance) << name << " " << cell << " at " << r << "," << c;
        }
        if (enemy) {
          // The distance itself is allowed here, while the clearance above is exclusive: in "open"
          // an enemy needs more than 4 steps and at least 10, so 10 decides.
          EXPECT_GE(Steps(r, c, n), plan.enemyDistance) << name << " " << cell << " at " << r << "," << c;
        }
      }
    }
    EXPECT_EQ(rows[n - 2][1], 'P') << name;
    EXPECT_EQ(rows[1][n - 2], 'E') << name;
    auto count = Count(rows);
    EXPECT_EQ(count['P'], 1) << name;
    EXPECT_EQ(count['E'], 1) << name;
    int enemies = 0;
    for (const auto& group : plan.enemies) {
      EXPECT_EQ(count[group.symbol], group.count) << name << " " << group.symbol;
      enemies += group.count;
    }
    // Enemies take their cells out of the free ones, and boxes get at most what is left. "crammed"
    // asks for 10000, so there the free cells set the number.
    EXPECT_EQ(count['B'], std::min(plan.boxes, gridblast::arena::FreeCells(plan) - enemies)) << name;
  }
}

TEST(ArenaLayout, TheSameSeedGivesTheSameArenaAndAnotherSeedAnother) {
  ArenaPlan plan;
  plan.size = 31;
  plan.boxes = 200;
  auto first = gridblast::arena::LayOut(plan);
  EXPECT_EQ(gridblast::arena::LayOut(plan), first);
  plan.seed += 1;
  EXPECT_NE(gridblast::arena::LayOut(plan), first);
}

TEST(ArenaLayout, TheSceneFileLoadsWithTheShippedTemplates) {
  ArenaPlan plan;
  plan.size = 15;
  plan.boxes = 20;
  plan.enemies = {{.symbol = 'z', .templateName = "templates/Zombie", .count = 2}};
  std::string text = gridblast::arena::SceneText(plan);
  auto json = nlohmann::json::parse(text);
  // Comparing with a second LayOut call works because equal plans, seed included, give equal
  // grids.
  EXPECT_EQ(json["map"].get<std::vector<std::string>>(), gridblast::arena::LayOut(plan));
  for (const auto& row : json["map"])
    for (char c : row.get<std::string>()) EXPECT_TRUE(json["legend"].contains(std::string(1, c))) << c;

  gbtest::TempDirectory folder;
  auto file = folder.Path() / "Arena15.json";
  std::ofstream(file) << text;
  rt::ErrorList errors;
  auto build = rt::SceneLoader::PrepareFile(file.string(), errors);
  EXPECT_TRUE(build);
  // Each loader message becomes a failure of its own, so an error is reported even if a build came
  // back.
  for (const auto& line : errors.Lines()) ADD_FAILURE() << line;
}

}  // namespace
