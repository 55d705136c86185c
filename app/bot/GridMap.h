#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace gridblast::bot {

using CellPos = glm::ivec2;  // x = world x cell, y = world z cell (cell n spans [n, n + 1))

// What the bot knows of the arena: one kind per grid cell.
class GridMap {
 public:
  enum class Kind : std::uint8_t { Free, Wall, Box, Outside };

  GridMap() = default;
  GridMap(int minX, int minZ, int width, int depth);

  int MinX() const { return minX_; }
  int MinZ() const { return minZ_; }
  int Width() const { return width_; }
  int Depth() const { return depth_; }
  bool Inside(CellPos c) const;
  Kind At(CellPos c) const;
  void Set(CellPos c, Kind k);
  bool Free(CellPos c) const { return At(c) == Kind::Free; }

  // A launch pad: stepping onto `from` throws whoever stands there to `to`. Paths may take it.
  void AddJump(CellPos from, CellPos to) { jumps_.push_back({from, to}); }
  // Where a pad at `c` throws to; nothing when `c` holds none.
  std::optional<CellPos> JumpFrom(CellPos c) const;

 private:
  int minX_ = 0, minZ_ = 0, width_ = 0, depth_ = 0;
  std::vector<Kind> cells_;
  std::vector<std::pair<CellPos, CellPos>> jumps_;
};

inline const CellPos kAxes[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // forward, back, right, left

// The cells a bomb at `bomb` covers: its own, and along each axis up to three cells, up to and
// including the first cell that is not free (a box there is hit, a wall stops the line).
std::vector<CellPos> BlastCells(const GridMap& map, CellPos bomb, int reach = 3);

// Breadth-first path from `from` (excluded) to the nearest cell for which `goal` holds, stepping only
// on cells for which `passable` holds; a launch pad counts as one step to where it throws. Empty optional
// when no goal is reachable; an empty path when `from` itself is a goal.
std::optional<std::vector<CellPos>> FindPath(const GridMap& map, CellPos from,
                                             const std::function<bool(CellPos)>& goal,
                                             const std::function<bool(CellPos)>& passable);

// Cheapest path to `to` where free cells cost 1 and boxes `boxCost`; walls and the outside are closed.
std::optional<std::vector<CellPos>> FindPathThroughBoxes(const GridMap& map, CellPos from, CellPos to,
                                                         int boxCost);

}  // namespace gridblast::bot
