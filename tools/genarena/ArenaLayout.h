#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gridblast::arena {

// Enemies of one kind to scatter over the arena: the map character and the template it places.
struct EnemyGroup {
  char symbol = 'z';
  std::string templateName = "templates/Zombie";
  int count = 0;
};

// A square arena for measurements (not a level): walls all round, a pillar on every cell whose row and
// column are both even, boxes and enemies on random free cells, the player in the near left corner and
// the portal in the far right one, so that a round crosses the whole arena.
struct ArenaPlan {
  int size = 21;  // cells along each side, walls included; odd sizes keep the pillars symmetric
  bool pillars = true;
  int boxes = 0;  // at most the free cells left once the enemies are placed
  std::vector<EnemyGroup> enemies;
  int playerClearance = 3;  // no box or enemy this close (in steps) to the player's start
  int enemyDistance = 8;    // no enemy closer than this (in steps) to the player's start
  std::uint32_t seed = 20240611;
};

// The cells free for a box in `plan`'s arena before any is placed: inside the walls, no pillar, and
// clear of the player's start.
int FreeCells(const ArenaPlan& plan);

// The arena's map rows, row 0 being the far side: '#' wall, '-' floor, 'B' box, 'P' player, 'E' portal
// and each enemy group's symbol.
std::vector<std::string> LayOut(const ArenaPlan& plan);

// The scene file of an arena (JSON), built from the shipped templates exactly as the levels are: the
// shared rig, then the map with its legend.
std::string SceneText(const ArenaPlan& plan);

}  // namespace gridblast::arena
