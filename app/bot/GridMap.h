#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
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
  bool Inside(CellPos c) const {
    return c.x >= minX_ && c.y >= minZ_ && c.x < minX_ + width_ && c.y < minZ_ + depth_;
  }
  // Row-major cell index of an inside cell, and back.
  std::size_t Index(CellPos c) const {
    return static_cast<std::size_t>(c.y - minZ_) * width_ + (c.x - minX_);
  }
  CellPos CellAt(std::size_t index) const {
    int i = static_cast<int>(index);
    return {minX_ + i % width_, minZ_ + i / width_};
  }
  std::size_t CellCount() const { return cells_.size(); }
  Kind At(CellPos c) const { return Inside(c) ? cells_[Index(c)] : Kind::Outside; }
  void Set(CellPos c, Kind k) {
    if (Inside(c)) cells_[Index(c)] = k;
  }
  bool Free(CellPos c) const { return At(c) == Kind::Free; }
  bool HasJumps() const { return !jumps_.empty(); }

  // A launch pad: stepping onto `from` throws whoever stands there to `to`. Paths may take it.
  void AddJump(CellPos from, CellPos to) { jumps_.push_back({from, to}); }
  // Where a pad at `c` throws to; nothing when `c` holds none.
  std::optional<CellPos> JumpFrom(CellPos c) const;

  bool operator==(const GridMap&) const = default;

 private:
  int minX_ = 0, minZ_ = 0, width_ = 0, depth_ = 0;
  std::vector<Kind> cells_;
  std::vector<std::pair<CellPos, CellPos>> jumps_;
};

inline const CellPos kAxes[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // forward, back, right, left

// The cells a bomb at `bomb` covers: its own, and along each axis up to three cells, up to and
// including the first cell that is not free (a box there is hit, a wall stops the line).
template <class Visit>
void ForEachBlastCell(const GridMap& map, CellPos bomb, int reach, Visit visit) {
  visit(bomb);
  for (CellPos axis : kAxes)
    for (int k = 1; k <= reach; ++k) {
      CellPos c = bomb + axis * k;
      GridMap::Kind kind = map.At(c);
      if (kind == GridMap::Kind::Outside) break;
      visit(c);
      if (kind != GridMap::Kind::Free) break;
    }
}
std::vector<CellPos> BlastCells(const GridMap& map, CellPos bomb, int reach = 3);

namespace detail {
// The cells one step on from `c`: its four neighbours, or, from a launch pad, only where it throws
// (whoever stands on it flies). A path starting on a pad may walk off it.
struct Steps {
  std::array<CellPos, 4> cells;
  std::size_t count = 0;
  Steps(const GridMap& map, CellPos c, CellPos start) {
    if (c != start && map.HasJumps())
      if (std::optional<CellPos> thrown = map.JumpFrom(c)) {
        cells[count++] = *thrown;
        return;
      }
    for (CellPos axis : kAxes) cells[count++] = c + axis;
  }
  const CellPos* begin() const { return cells.data(); }
  const CellPos* end() const { return cells.data() + count; }
};

// The path from `from` (excluded) to `end` by the parent links of a search.
std::vector<CellPos> Unwind(const GridMap& map, const std::vector<int>& parent, CellPos from, CellPos end);

// Room for one breadth-first search, kept from one search to the next: the bot runs dozens a frame.
struct SearchSpace {
  std::vector<int> parent;
  std::vector<CellPos> open;
  void Reset(std::size_t cells) {
    parent.assign(cells, -2);
    open.clear();
  }
};
SearchSpace& TakeSearchSpace();
void ReturnSearchSpace();
}  // namespace detail

// Breadth-first path from `from` (excluded) to the nearest cell for which `goal` holds, stepping only
// on cells for which `passable` holds; a launch pad counts as one step to where it throws. Empty optional
// when no goal is reachable; an empty path when `from` itself is a goal. `goal` and `passable` may run
// searches of their own.
template <class Goal, class Passable>
std::optional<std::vector<CellPos>> FindPath(const GridMap& map, CellPos from, const Goal& goal,
                                             const Passable& passable) {
  if (!map.Inside(from)) return std::nullopt;
  if (goal(from)) return std::vector<CellPos>{};
  struct Lease {
    detail::SearchSpace& space = detail::TakeSearchSpace();
    ~Lease() { detail::ReturnSearchSpace(); }
  } lease;
  auto& [parent, open] = lease.space;
  lease.space.Reset(map.CellCount());
  parent[map.Index(from)] = -1;
  open.push_back(from);
  for (std::size_t head = 0; head < open.size(); ++head) {
    CellPos c = open[head];
    for (CellPos n : detail::Steps(map, c, from)) {
      if (!map.Inside(n) || parent[map.Index(n)] != -2 || !passable(n)) continue;
      parent[map.Index(n)] = static_cast<int>(map.Index(c));
      if (goal(n)) return detail::Unwind(map, parent, from, n);
      open.push_back(n);
    }
  }
  return std::nullopt;
}

// Cheapest path to `to` where free cells cost 1 and boxes `boxCost`; walls and the outside are closed.
std::optional<std::vector<CellPos>> FindPathThroughBoxes(const GridMap& map, CellPos from, CellPos to,
                                                         int boxCost);

}  // namespace gridblast::bot
