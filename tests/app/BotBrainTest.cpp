#include <gtest/gtest.h>

#include "app/bot/BotBrain.h"

using gridblast::bot::CellPos;
using gridblast::bot::GridMap;
using gridblast::bot::Intent;
using gridblast::bot::Snapshot;

namespace {

// Builds a snapshot from rows drawn far side (high z) first: '#' wall, 'B' box, 'P' player,
// 'E' portal (exit), 'o' bomb, '$' bonus, '.' free.
Snapshot Parse(const std::vector<std::string>& rows) {
  Snapshot s;
  int depth = static_cast<int>(rows.size());
  s.map = GridMap(0, 0, static_cast<int>(rows[0].size()), depth);
  for (int r = 0; r < depth; ++r)
    for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
      CellPos c{x, depth - 1 - r};
      switch (rows[r][x]) {
        case '#': s.map.Set(c, GridMap::Kind::Wall); break;
        case 'B': s.map.Set(c, GridMap::Kind::Box); break;
        case 'P': s.player = c; break;
        case 'E': s.portal = c; break;
        case 'o': s.bombs.push_back(c); break;
        case '$': s.bonuses.push_back(c); break;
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

}  // namespace
