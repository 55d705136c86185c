#include "app/bot/BotBrain.h"

#include <algorithm>
#include <cmath>

namespace gridblast::bot {
namespace {

struct Mask {
  const GridMap& map;
  std::vector<bool> bits;
  explicit Mask(const GridMap& m) : map(m), bits(static_cast<std::size_t>(m.Width()) * m.Depth(), false) {}
  std::size_t Index(CellPos c) const {
    return static_cast<std::size_t>(c.y - map.MinZ()) * map.Width() + (c.x - map.MinX());
  }
  bool Get(CellPos c) const { return map.Inside(c) && bits[Index(c)]; }
  void Add(CellPos c) {
    if (map.Inside(c)) bits[Index(c)] = true;
  }
};

Mask Danger(const Snapshot& s) {
  Mask m(s.map);
  for (CellPos b : s.bombs)
    for (CellPos c : BlastCells(s.map, b)) m.Add(c);
  return m;
}

Intent Walk(std::vector<CellPos> path) {
  return {Intent::Kind::Walk, std::move(path)};
}
Intent Stop() {
  return {};
}

// Whether a bomb at `spot` leaves a way out in time: a free cell outside its blast (and outside the
// blasts already burning) within the cells the player can walk before it goes off.
bool HasEscape(const Snapshot& s, const Mask& danger, CellPos spot) {
  Mask blast(s.map);
  for (CellPos c : BlastCells(s.map, spot)) blast.Add(c);
  int maxSteps = std::max(1, static_cast<int>(std::floor(s.fuseSeconds * s.speed * 0.6f)));
  auto path = FindPath(
      s.map, spot, [&](CellPos c) { return !blast.Get(c) && !danger.Get(c); },
      [&](CellPos c) { return s.map.Free(c); });
  return path && static_cast<int>(path->size()) <= maxSteps;
}

bool HasBomb(const Snapshot& s, CellPos c) {
  return std::find(s.bombs.begin(), s.bombs.end(), c) != s.bombs.end();
}

}  // namespace

std::vector<bool> DangerMask(const Snapshot& s) {
  return Danger(s).bits;
}

Intent Decide(const Snapshot& s) {
  const Mask danger = Danger(s);
  auto free = [&](CellPos c) { return s.map.Free(c); };
  auto safeFree = [&](CellPos c) { return s.map.Free(c) && !danger.Get(c); };

  if (danger.Get(s.player)) {
    if (auto out = FindPath(s.map, s.player, safeFree, free)) return Walk(*out);
    return Stop();
  }

  auto isPortal = [&](CellPos c) { return s.portal && c == *s.portal; };
  auto isBonus = [&](CellPos c) {
    return std::find(s.bonuses.begin(), s.bonuses.end(), c) != s.bonuses.end();
  };

  // While bombs burn, move only through cells their blasts do not reach.
  if (!s.bombs.empty()) {
    if (auto p = FindPath(s.map, s.player, isBonus, safeFree); p && p->size() <= 6) return Walk(*p);
    if (auto p = FindPath(s.map, s.player, isPortal, safeFree)) return Walk(*p);
    return Stop();
  }

  if (auto p = FindPath(s.map, s.player, isBonus, free); p && p->size() <= 8) return Walk(*p);
  if (s.portal) {
    if (auto p = FindPath(s.map, s.player, isPortal, free)) return Walk(*p);
  }
  if (s.bombsLeft <= 0) return Stop();

  // The way is blocked: bomb the first box on the cheapest way to the portal, or else the nearest box.
  std::vector<CellPos> spots;
  if (s.portal)
    if (auto p = FindPathThroughBoxes(s.map, s.player, *s.portal, 6)) {
      for (std::size_t i = 0; i < p->size(); ++i)
        if (s.map.At((*p)[i]) == GridMap::Kind::Box) {
          spots.push_back(i == 0 ? s.player : (*p)[i - 1]);
          break;
        }
    }
  auto besideBox = [&](CellPos c) {
    if (!s.map.Free(c)) return false;
    for (CellPos a : kAxes)
      if (s.map.At(c + a) == GridMap::Kind::Box) return true;
    return false;
  };
  if (auto p = FindPath(s.map, s.player, besideBox, free)) spots.push_back(p->empty() ? s.player : p->back());

  for (CellPos spot : spots) {
    if (HasBomb(s, spot) || !HasEscape(s, danger, spot)) continue;
    if (spot == s.player) return {Intent::Kind::PlantBomb, {}};
    if (auto p = FindPath(
            s.map, s.player, [&](CellPos c) { return c == spot; }, free))
      return Walk(*p);
  }
  return Stop();
}

}  // namespace gridblast::bot
