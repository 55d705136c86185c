#pragma once
#include <optional>
#include <vector>

#include "app/bot/GridMap.h"

namespace gridblast::bot {

// What the bot sees of a round at one moment, on the grid.
struct Snapshot {
  GridMap map;  // walls and boxes; bombs and bonuses stand on free cells
  CellPos player{0, 0};
  std::optional<CellPos> portal;
  std::vector<CellPos> bombs;
  std::vector<CellPos> bonuses;
  int bombsLeft = 1;      // how many more bombs may be placed now
  float fuseSeconds = 2;  // time from placing to the blast
  float speed = 4;        // walking speed, cells per second
};

// What to do next: walk a path of cells, stand still, or plant a bomb where the player stands.
struct Intent {
  enum class Kind { Walk, Stop, PlantBomb };
  Kind kind = Kind::Stop;
  std::vector<CellPos> path;
};

// Plans one step: leave every blast line while bombs burn, otherwise pick up bonuses nearby, walk to
// the portal, and where boxes block the way bomb the first one on the cheapest path, but only when a
// cell outside that bomb's blast can be reached before it goes off.
Intent Decide(const Snapshot& s);

// The cells covered by the blasts of all bombs in `s`.
std::vector<bool> DangerMask(const Snapshot& s);

}  // namespace gridblast::bot
