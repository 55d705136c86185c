#include "app/bot/GridMap.h"

#include <algorithm>
#include <array>
#include <optional>
#include <queue>

namespace gridblast::bot {

GridMap::GridMap(int minX, int minZ, int width, int depth)
    : minX_(minX),
      minZ_(minZ),
      width_(width),
      depth_(depth),
      cells_(static_cast<std::size_t>(width) * depth, Kind::Free) {}

bool GridMap::Inside(CellPos c) const {
  return c.x >= minX_ && c.y >= minZ_ && c.x < minX_ + width_ && c.y < minZ_ + depth_;
}

GridMap::Kind GridMap::At(CellPos c) const {
  if (!Inside(c)) return Kind::Outside;
  return cells_[static_cast<std::size_t>(c.y - minZ_) * width_ + (c.x - minX_)];
}

void GridMap::Set(CellPos c, Kind k) {
  if (Inside(c)) cells_[static_cast<std::size_t>(c.y - minZ_) * width_ + (c.x - minX_)] = k;
}

std::optional<CellPos> GridMap::JumpFrom(CellPos c) const {
  for (const auto& [from, to] : jumps_)
    if (from == c) return to;
  return std::nullopt;
}

std::vector<CellPos> BlastCells(const GridMap& map, CellPos bomb, int reach) {
  std::vector<CellPos> out{bomb};
  for (CellPos axis : kAxes)
    for (int k = 1; k <= reach; ++k) {
      CellPos c = bomb + axis * k;
      GridMap::Kind kind = map.At(c);
      if (kind == GridMap::Kind::Outside) break;
      out.push_back(c);
      if (kind != GridMap::Kind::Free) break;
    }
  return out;
}

namespace {
// The cells one step on from `c`: its four neighbours, or, from a launch pad, only where it throws
// (whoever stands on it flies). A path starting on a pad may walk off it.
struct Steps {
  std::array<CellPos, 4> cells;
  std::size_t count = 0;
  Steps(const GridMap& map, CellPos c, CellPos start) {
    if (c != start)
      if (std::optional<CellPos> thrown = map.JumpFrom(c)) {
        cells[count++] = *thrown;
        return;
      }
    for (CellPos axis : kAxes) cells[count++] = c + axis;
  }
  const CellPos* begin() const { return cells.data(); }
  const CellPos* end() const { return cells.data() + count; }
};

std::vector<CellPos> Unwind(const GridMap& map, const std::vector<int>& parent, CellPos from, CellPos end) {
  std::vector<CellPos> path;
  auto index = [&](CellPos c) { return (c.y - map.MinZ()) * map.Width() + (c.x - map.MinX()); };
  for (CellPos c = end; c != from;) {
    path.push_back(c);
    int p = parent[index(c)];
    c = {map.MinX() + p % map.Width(), map.MinZ() + p / map.Width()};
  }
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

std::optional<std::vector<CellPos>> FindPath(const GridMap& map, CellPos from,
                                             const std::function<bool(CellPos)>& goal,
                                             const std::function<bool(CellPos)>& passable) {
  if (!map.Inside(from)) return std::nullopt;
  if (goal(from)) return std::vector<CellPos>{};
  auto index = [&](CellPos c) { return (c.y - map.MinZ()) * map.Width() + (c.x - map.MinX()); };
  std::vector<int> parent(static_cast<std::size_t>(map.Width()) * map.Depth(), -2);
  std::queue<CellPos> open;
  parent[index(from)] = -1;
  open.push(from);
  while (!open.empty()) {
    CellPos c = open.front();
    open.pop();
    for (CellPos n : Steps(map, c, from)) {
      if (!map.Inside(n) || parent[index(n)] != -2 || !passable(n)) continue;
      parent[index(n)] = index(c);
      if (goal(n)) return Unwind(map, parent, from, n);
      open.push(n);
    }
  }
  return std::nullopt;
}

std::optional<std::vector<CellPos>> FindPathThroughBoxes(const GridMap& map, CellPos from, CellPos to,
                                                         int boxCost) {
  if (!map.Inside(from) || !map.Inside(to)) return std::nullopt;
  auto index = [&](CellPos c) { return (c.y - map.MinZ()) * map.Width() + (c.x - map.MinX()); };
  std::size_t n = static_cast<std::size_t>(map.Width()) * map.Depth();
  std::vector<int> cost(n, 1 << 30), parent(n, -2);
  using Item = std::pair<int, int>;  // cost, index
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cost[index(from)] = 0;
  parent[index(from)] = -1;
  open.push({0, index(from)});
  while (!open.empty()) {
    auto [c, i] = open.top();
    open.pop();
    if (c != cost[i]) continue;
    CellPos cell{map.MinX() + i % map.Width(), map.MinZ() + i / map.Width()};
    if (cell == to) return Unwind(map, parent, from, to);
    for (CellPos next : Steps(map, cell, from)) {
      GridMap::Kind k = map.At(next);
      if (k == GridMap::Kind::Wall || k == GridMap::Kind::Outside) continue;
      int step = k == GridMap::Kind::Box ? boxCost : 1;
      int ni = index(next);
      if (c + step < cost[ni]) {
        cost[ni] = c + step;
        parent[ni] = i;
        open.push({cost[ni], ni});
      }
    }
  }
  return std::nullopt;
}

}  // namespace gridblast::bot
