#pragma once
#include <optional>
#include <vector>

#include "app/bot/GridMap.h"

namespace gridblast::bot {

// An enemy as the bot sees it: where it stands and how it reaches the player.
struct SeenEnemy {
  enum class Kind {
    Walker,  // hits what stands next to it
    Dasher,  // charges along a line at what comes within its range
    Ghost,   // floats or leaps over walls: only distance keeps it off
  };
  CellPos cell{0, 0};
  Kind kind = Kind::Walker;
  bool operator==(const SeenEnemy&) const = default;
};

// What the bot sees of a round at one moment, on the grid.
struct Snapshot {
  GridMap map;  // walls and boxes; bombs, bonuses and enemies stand on free cells
  CellPos player{0, 0};
  std::optional<CellPos> portal;
  std::vector<CellPos> bombs;
  std::vector<CellPos> bonuses;
  std::vector<SeenEnemy> enemies;    // every living enemy
  std::vector<CellPos> travelators;  // cells of moving walkways: they push whoever stands on them
  int bombsLeft = 1;                 // how many more bombs may be placed now
  float fuseSeconds = 2;             // time from placing to the blast
  float speed = 4;                   // walking speed, cells per second
  int hp = 100;                      // the player's hit points
  int bombDamage = 50;  // what one of the player's bombs takes, from enemies and the player alike
  std::optional<CellPos> bombOnlyAt;  // a lesson's marked spot: the only cell a bomb can be planted on
  bool hunt = true;                   // whether enemies are worth going after (false once a hunt got nowhere)
  bool bold = false;                  // got nowhere for long: mind only the blasts, brave the enemies' reach
  bool operator==(const Snapshot&) const = default;
};

// What to do next: walk a path of cells, stand still, or plant a bomb where the player stands.
struct Intent {
  enum class Kind { Walk, Stop, PlantBomb };
  Kind kind = Kind::Stop;
  std::vector<CellPos> path;
};

// Plans one step, first rule that applies:
//   1. leave every blast line while bombs burn, and step out of an enemy's reach;
//   2. bomb an enemy that stands on a blast line of the player's cell, when a way out exists;
//   3. while bombs burn, move only through cells their blasts do not reach;
//   4. pick up bonuses nearby;
//   5. hunt: walk to a cell from which a bomb would catch an enemy, keeping out of reach, or bomb the
//      boxes on the way to one;
//   6. walk to the portal, and where boxes block the way bomb the first one on the cheapest path.
// A bomb is planted only when a cell outside its blast (and out of every enemy's reach) can be reached
// before it goes off. A bold bot (one that got nowhere for a while: enemies that stand in the way or
// keep it running to and fro) ignores the enemies' reach and charge lines and minds only the blasts.
// The answer depends on the snapshot alone.
Intent Decide(const Snapshot& s);

// The cells covered by the blasts of all bombs in `s`.
std::vector<bool> DangerMask(const Snapshot& s);

}  // namespace gridblast::bot
