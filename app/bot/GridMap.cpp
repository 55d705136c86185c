/*
 * Builds the cell grid and finds the cheapest route across it when boxes may stand in the way.
 * FindPathThroughBoxes spreads out from the start by cost, noting which cell each one was reached
 * from, and Unwind turns those links into a path. The header's breadth-first search ends in Unwind
 * too, and borrows its working memory here, one space per nested search, given back in reverse
 * order.
 */
#include "app/bot/GridMap.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <queue>

namespace gridblast::bot {

GridMap::GridMap(int minX, int minZ, int width, int depth)
    : minX_(minX),
      minZ_(minZ),
      width_(width),
      depth_(depth),
      cells_(static_cast<std::size_t>(width) * depth, Kind::Free) {}

std::optional<CellPos> GridMap::JumpFrom(CellPos c) const {
  for (const auto& [from, to] : jumps_)
    if (from == c) return to;
  return std::nullopt;
}

std::vector<CellPos> BlastCells(const GridMap& map, CellPos bomb, int reach) {
  std::vector<CellPos> out;
  ForEachBlastCell(map, bomb, reach, [&](CellPos c) { out.push_back(c); });
  return out;
}

namespace detail {

std::vector<CellPos> Unwind(const GridMap& map, const std::vector<int>& parent, CellPos from, CellPos end) {
  std::vector<CellPos> path;
  // Ends at `from`, before its parent of -1 could be used as an index.
  for (CellPos c = end; c != from;) {
    path.push_back(c);
    c = map.CellAt(static_cast<std::size_t>(parent[map.Index(c)]));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

namespace {
// One space for each search under way: a goal test may run a search of its own.
struct SearchPool {
  // Held by pointer, so a space an outer search still refers to stays put when a nested search
  // makes the vector grow.
  std::vector<std::unique_ptr<SearchSpace>> spaces;
  std::size_t inUse = 0;
};
thread_local SearchPool pool;
}  // namespace

SearchSpace& TakeSearchSpace() {
  if (pool.inUse == pool.spaces.size()) pool.spaces.push_back(std::make_unique<SearchSpace>());
  return *pool.spaces[pool.inUse++];
}

void ReturnSearchSpace() {
  --pool.inUse;
}

}  // namespace detail

std::optional<std::vector<CellPos>> FindPathThroughBoxes(const GridMap& map, CellPos from, CellPos to,
                                                         int boxCost) {
  if (!map.Inside(from) || !map.Inside(to)) return std::nullopt;
  auto index = [&](CellPos c) { return static_cast<int>(map.Index(c)); };
  std::size_t n = map.CellCount();
  std::vector<int> cost(n, 1 << 30), parent(n, -2);
  using Item = std::pair<int, int>;  // cost, index
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cost[index(from)] = 0;
  parent[index(from)] = -1;
  open.push({0, index(from)});
  while (!open.empty()) {
    auto [c, i] = open.top();
    open.pop();
    // A cell is pushed again when a cheaper way to it turns up; its older, dearer entries are
    // dropped here.
    if (c != cost[i]) continue;
    CellPos cell = map.CellAt(static_cast<std::size_t>(i));
    if (cell == to) return detail::Unwind(map, parent, from, to);
    for (CellPos next : detail::Steps(map, cell, from)) {
      GridMap::Kind k = map.At(next);
      // Outside must be ruled out before index(), which checks no bounds.
      if (k == GridMap::Kind::Wall || k == GridMap::Kind::Outside) continue;
      // With boxCost 6, three steps with one box among them cost 1 + 6 + 1 = 8, so a free detour
      // of up to seven steps wins.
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
