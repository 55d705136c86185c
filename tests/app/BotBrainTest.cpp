#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "app/bot/BotBrain.h"

using gridblast::bot::CellPos;
using gridblast::bot::GridMap;
using gridblast::bot::Intent;
using gridblast::bot::Snapshot;

namespace {

// Builds a snapshot from rows drawn far side (high z) first: '#' wall, 'B' box, 'P' player,
// 'E' portal (exit), 'o' bomb, '$' bonus, 'z' zombie, 'd' dasher, 'g' ghost, '.' free.
Snapshot Parse(const std::vector<std::string>& rows) {
  Snapshot s;
  int depth = static_cast<int>(rows.size());
  s.map = GridMap(0, 0, static_cast<int>(rows[0].size()), depth);
  for (int r = 0; r < depth; ++r)
    for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
      CellPos c{x, depth - 1 - r};
      switch (rows[r][x]) {
        case '#':
          s.map.Set(c, GridMap::Kind::Wall);
          break;
        case 'B':
          s.map.Set(c, GridMap::Kind::Box);
          break;
        case 'P':
          s.player = c;
          break;
        case 'E':
          s.portal = c;
          break;
        case 'o':
          s.bombs.push_back(c);
          break;
        case '$':
          s.bonuses.push_back(c);
          break;
        case 'z':
          s.enemies.push_back({c, gridblast::bot::SeenEnemy::Kind::Walker});
          break;
        case 'd':
          s.enemies.push_back({c, gridblast::bot::SeenEnemy::Kind::Dasher});
          break;
        case 'g':
          s.enemies.push_back({c, gridblast::bot::SeenEnemy::Kind::Ghost});
          break;
      }
    }
  return s;
}

TEST(BotBrainTest, BlastCoversThreeCellsAndStopsAtTheFirstObstacle) {
  Snapshot s = Parse({
      "#######",
      "#..B..#",
      "#.....#",
      "#..o..#",
      "#######",
  });
  auto cells = gridblast::bot::BlastCells(s.map, s.bombs[0]);
  // own cell, up 2 (free, box), down stops at the wall (included), right 2 + wall, left 2 + wall
  EXPECT_EQ(cells.size(), 1u + 2 + 1 + 3 + 3);
  EXPECT_NE(std::find(cells.begin(), cells.end(), CellPos{3, 3}), cells.end()) << "the box is hit";
}

TEST(BotBrainTest, WalksStraightToAReachablePortal) {
  Snapshot s = Parse({
      "#####",
      "#P.E#",
      "#####",
  });
  Intent i = gridblast::bot::Decide(s);
  ASSERT_EQ(i.kind, Intent::Kind::Walk);
  EXPECT_EQ(i.path, (std::vector<CellPos>{{2, 1}, {3, 1}}));
}

TEST(BotBrainTest, BombsTheBoxInTheWayWhenThereIsAnEscape) {
  Snapshot s = Parse({
      "#######",
      "#.#####",
      "#P.B.E#",
      "#######",
  });
  Intent walk = gridblast::bot::Decide(s);
  ASSERT_EQ(walk.kind, Intent::Kind::Walk) << "first to the cell before the box";
  EXPECT_EQ(walk.path.back(), (CellPos{2, 1}));
  s.player = {2, 1};
  EXPECT_EQ(gridblast::bot::Decide(s).kind, Intent::Kind::PlantBomb);
}

TEST(BotBrainTest, NoBombWithoutAWayOut) {
  Snapshot s = Parse({
      "#####",
      "#PBE#",
      "#####",
  });
  EXPECT_EQ(gridblast::bot::Decide(s).kind, Intent::Kind::Stop);
}

TEST(BotBrainTest, LeavesTheBlastLinesAndWaitsOutside) {
  Snapshot s = Parse({
      "#######",
      "#.#####",
      "#.oB.E#",
      "#######",
  });
  s.player = {2, 1};  // on its own bomb
  Intent run = gridblast::bot::Decide(s);
  ASSERT_EQ(run.kind, Intent::Kind::Walk);
  EXPECT_EQ(run.path.back(), (CellPos{1, 2})) << "round the corner, out of every line";
  s.player = {1, 2};
  EXPECT_EQ(gridblast::bot::Decide(s).kind, Intent::Kind::Stop);
}

TEST(BotBrainTest, PicksUpANearbyBonusFirst) {
  Snapshot s = Parse({
      "######",
      "#$...#",
      "#P..E#",
      "######",
  });
  Intent i = gridblast::bot::Decide(s);
  ASSERT_EQ(i.kind, Intent::Kind::Walk);
  EXPECT_EQ(i.path.back(), (CellPos{1, 2}));
}

// A wall with no way round: the pad in front of it throws the player over to the portal's side.
TEST(BotBrainTest, TakesALaunchPadWhenTheWayNeedsIt) {
  Snapshot s = Parse({
      "#######",
      "#..E..#",
      "#######",
      "#.....#",
      "#..P..#",
      "#######",
  });
  s.map.AddJump({3, 2}, {3, 4});  // the pad in front of the player throws two cells far
  Intent i = gridblast::bot::Decide(s);
  ASSERT_EQ(i.kind, Intent::Kind::Walk);
  ASSERT_EQ(i.path.size(), 2u);
  EXPECT_EQ(i.path[0], (CellPos{3, 2})) << "onto the pad";
  EXPECT_EQ(i.path[1], (CellPos{3, 4})) << "thrown over the wall onto the portal";
}

// A lesson allows bombs on its marked spot only: the bot goes there rather than to the box before it.
TEST(BotBrainTest, PlantsOnlyOnTheLessonsSpot) {
  Snapshot s = Parse({
      "#######",
      "#..E..#",
      "###B###",
      "#.....#",
      "#.#P#.#",
      "#######",
  });
  s.bombOnlyAt = CellPos{1, 2};
  Intent walk = gridblast::bot::Decide(s);
  ASSERT_EQ(walk.kind, Intent::Kind::Walk);
  EXPECT_EQ(walk.path.back(), (CellPos{1, 2}));
  s.player = {3, 2};
  EXPECT_NE(gridblast::bot::Decide(s).kind, Intent::Kind::PlantBomb) << "not in front of the box";
  s.player = {1, 2};
  s.map.Set({3, 3}, GridMap::Kind::Free);  // nothing blocks now: the lesson still wants its bomb
  EXPECT_EQ(gridblast::bot::Decide(s).kind, Intent::Kind::PlantBomb);
}

// Walking is the lesson before bombs are allowed: with nothing else to do the bot walks to and fro.
TEST(BotBrainTest, PacesWhenItMayNotBombAndCannotGetOn) {
  Snapshot s = Parse({
      "#####",
      "#.E.#",
      "##B##",
      "#.P.#",
      "#####",
  });
  s.bombsLeft = 0;
  Intent i = gridblast::bot::Decide(s);
  ASSERT_EQ(i.kind, Intent::Kind::Walk);
  ASSERT_EQ(i.path.size(), 1u);
}

TEST(BotBrainTest, ABonusOnThePlayersOwnCellIsNoWalk) {
  Snapshot s = Parse({
      "#####",
      "#P.E#",
      "#####",
  });
  s.bonuses.push_back(s.player);
  Intent i = gridblast::bot::Decide(s);
  EXPECT_FALSE(i.kind == Intent::Kind::Walk && i.path.empty()) << "a walk always has a next cell";
}

// The bot's goal tests run searches of their own (is there a way out of this bomb's blast?): a search
// inside another must leave the outer one's way intact.
TEST(BotBrainTest, ASearchInsideAnotherLeavesItsWayIntact) {
  Snapshot s = Parse({
      "#######",
      "#P....#",
      "#.###.#",
      "#.....#",
      "#######",
  });
  const CellPos goal{5, 1};
  auto reaches = [&](CellPos from) {
    return gridblast::bot::FindPath(
        s.map, from, [&](CellPos c) { return c == goal; }, [&](CellPos c) { return s.map.Free(c); });
  };
  auto alone = reaches(s.player);
  int inner = 0;
  auto nested = gridblast::bot::FindPath(
      s.map, s.player,
      [&](CellPos c) {
        if (auto p = reaches(c)) inner += static_cast<int>(p->size());
        return c == goal;
      },
      [&](CellPos c) { return s.map.Free(c); });
  ASSERT_TRUE(alone && nested);
  EXPECT_EQ(*nested, *alone);
  EXPECT_EQ(nested->size(), 6u);
  EXPECT_GT(inner, 0);
}

// Enemies: bombed when they stand on a blast line, kept at a distance otherwise.
struct EnemyCase {
  const char* what;
  std::vector<std::string> rows;
  Intent::Kind kind;
  std::optional<CellPos> walkTo;  // where a walk ends
  int hp = 100;                   // the player's hit points (a bomb takes 50)
};

void PrintTo(const EnemyCase& c, std::ostream* os) {
  *os << c.what;
}

class BotEnemyTest : public ::testing::TestWithParam<EnemyCase> {};

TEST_P(BotEnemyTest, Decides) {
  const EnemyCase& c = GetParam();
  Snapshot s = Parse(c.rows);
  s.hp = c.hp;
  Intent i = gridblast::bot::Decide(s);
  ASSERT_EQ(i.kind, c.kind);
  if (c.walkTo) {
    ASSERT_FALSE(i.path.empty());
    EXPECT_EQ(i.path.back(), *c.walkTo);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Enemies, BotEnemyTest,
    ::testing::Values(
        EnemyCase{"an enemy three cells along a free line is bombed",
                  {"########",
                   "#..#####",
                   "#.######",
                   "#P..z..#",
                   "########"},
                  Intent::Kind::PlantBomb, std::nullopt},
        EnemyCase{"cornered by the enemy, with hit points to spare: trade one blast for it",
                  {"######",
                   "#Pz..#",
                   "######"},
                  Intent::Kind::PlantBomb, std::nullopt},
        EnemyCase{"cornered, and the blast would kill the player: no bomb",
                  {"######",
                   "#Pz..#",
                   "######"},
                  Intent::Kind::Stop, std::nullopt, 50},
        EnemyCase{"an enemy next to the player is bombed when a way leads out of its reach and the blast",
                  {"#######",
                   "#...###",
                   "#.#.###",
                   "#.Pz###",
                   "#######"},
                  Intent::Kind::PlantBomb, std::nullopt},
        EnemyCase{"a wall between: no bomb, walk round to a cell in line with it, out of its reach",
                  {"#######",
                   "#.....#",
                   "#.###.#",
                   "#P#z..#",
                   "#######"},
                  Intent::Kind::Walk, CellPos{5, 1}},
        EnemyCase{"a dasher four cells along the player's row: one step closer, a bomb there catches it",
                  {"#######",
                   "#.#####",
                   "#P...d#",
                   "#######"},
                  Intent::Kind::Walk, CellPos{2, 1}},
        EnemyCase{"a ghost two cells off behind a wall still reaches: keep a distance",
                  {"#########",
                   "#.......#",
                   "#.g#P...#",
                   "#########"},
                  Intent::Kind::Walk, CellPos{5, 1}},
        EnemyCase{"an enemy between the player and the portal is bombed, not walked past",
                  {"#######",
                   "#.....#",
                   "#.###.#",
                   "#P.z.E#",
                   "#######"},
                  Intent::Kind::PlantBomb, std::nullopt}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });
// clang-format on

}  // namespace
