#include "app/bot/BotBrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace gridblast::bot {
namespace {

struct Mask {
  const GridMap& map;
  std::vector<bool> bits;
  explicit Mask(const GridMap& m) : map(m), bits(m.CellCount(), false) {}
  bool Get(CellPos c) const { return map.Inside(c) && bits[map.Index(c)]; }
  void Add(CellPos c) {
    if (map.Inside(c)) bits[map.Index(c)] = true;
  }
};

Mask Danger(const Snapshot& s) {
  Mask m(s.map);
  for (CellPos b : s.bombs) ForEachBlastCell(s.map, b, 3, [&](CellPos c) { m.Add(c); });
  return m;
}

// How far a dasher's charge reaches along a line, and how far from a ghost is safe.
constexpr int kDashReach = 4;
constexpr int kGhostReach = 2;

// Where an enemy can hit: a melee hit reaches about one cell around it, diagonals included; a ghost
// comes through walls, so only distance counts.
Mask Reach(const Snapshot& s) {
  Mask m(s.map);
  for (const SeenEnemy& e : s.enemies) {
    int around = e.kind == SeenEnemy::Kind::Ghost ? kGhostReach : 1;
    for (int dx = -around; dx <= around; ++dx)
      for (int dz = -around; dz <= around; ++dz) m.Add(e.cell + CellPos{dx, dz});
  }
  return m;
}

// Where a dasher charges: its four lines, up to the first wall or box. Only worth avoiding: a bomb
// laid on the line catches the dasher when it comes, and its charge costs one hit at most.
Mask ChargeLines(const Snapshot& s) {
  Mask m(s.map);
  for (const SeenEnemy& e : s.enemies)
    if (e.kind == SeenEnemy::Kind::Dasher)
      ForEachBlastCell(s.map, e.cell, kDashReach, [&](CellPos c) { m.Add(c); });
  return m;
}

bool HasEnemy(const Snapshot& s, CellPos c) {
  return std::any_of(s.enemies.begin(), s.enemies.end(), [&](const SeenEnemy& e) { return e.cell == c; });
}

bool Contains(const std::vector<CellPos>& cells, CellPos c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

Intent Walk(std::vector<CellPos> path) {
  // Already there (a bonus on the player's own cell, say): nothing to walk.
  if (path.empty()) return {};
  return {Intent::Kind::Walk, std::move(path)};
}
Intent Stop() {
  return {};
}

// The grid as the bot reasons about it this frame.
struct View {
  const Snapshot& s;
  Mask danger;  // blast lines of the burning bombs
  Mask reach;   // cells an enemy can hit
  Mask lines;   // cells a dasher's charge runs over
  // HasEscape by cell, worked out when first asked (searches ask it of cell after cell): 0 not yet,
  // 1 no, 2 yes.
  mutable std::vector<std::uint8_t> escapes;

  // A bold bot minds only the blasts: enemies' reach and charge lines are braved.
  explicit View(const Snapshot& snap)
      : s(snap),
        danger(Danger(snap)),
        reach(snap.bold ? Mask(snap.map) : Reach(snap)),
        lines(snap.bold ? Mask(snap.map) : ChargeLines(snap)),
        escapes(snap.map.CellCount(), 0) {}

  // Enemies block a cell like any body does, unless the bot is bold and pushes past.
  bool Walkable(CellPos c) const { return s.map.Free(c) && (s.bold || !HasEnemy(s, c)); }
  // Out of every enemy's reach; a charge line may still be crossed.
  bool Bearable(CellPos c) const { return Walkable(c) && !reach.Get(c); }
  bool Calm(CellPos c) const { return Bearable(c) && !lines.Get(c); }
  bool Safe(CellPos c) const { return Calm(c) && !danger.Get(c); }
  // A walkway pushes: no bomb on it, and no way out over it.
  bool OnWalkway(CellPos c) const { return Contains(s.travelators, c); }

  // The nearest cell for which `goal` holds: by calm cells off the walkways if possible, else over
  // walkways, else over charge lines.
  template <class Goal>
  std::optional<std::vector<CellPos>> PathTo(const Goal& goal) const {
    if (auto p = FindPath(s.map, s.player, goal, [&](CellPos c) { return Calm(c) && !OnWalkway(c); }))
      return p;
    if (auto p = FindPath(s.map, s.player, goal, [&](CellPos c) { return Calm(c); })) return p;
    return FindPath(s.map, s.player, goal, [&](CellPos c) { return Bearable(c); });
  }

  // Whether a bomb at `spot` leaves a way out in time: a safe cell outside its blast within the cells
  // the player can walk before it goes off.
  bool HasEscape(CellPos spot) const {
    if (!s.map.Inside(spot)) return SearchEscape(spot);
    std::uint8_t& known = escapes[s.map.Index(spot)];
    if (known == 0) known = SearchEscape(spot) ? 2 : 1;
    return known == 2;
  }
  bool SearchEscape(CellPos spot) const {
    Mask blast(s.map);
    ForEachBlastCell(s.map, spot, 3, [&](CellPos c) { blast.Add(c); });
    int maxSteps = std::max(1, static_cast<int>(std::floor(s.fuseSeconds * s.speed * 0.6f)));
    auto path = FindPath(
        s.map, spot, [&](CellPos c) { return !blast.Get(c) && Safe(c) && !OnWalkway(c); },
        [&](CellPos c) { return Walkable(c) && !OnWalkway(c); });
    return path && static_cast<int>(path->size()) <= maxSteps;
  }

  // Whether a bomb at `spot` would catch an enemy: one stands on its cell or on one of its lines.
  bool CatchesEnemy(CellPos spot) const {
    bool caught = false;
    ForEachBlastCell(s.map, spot, 3, [&](CellPos c) { caught = caught || HasEnemy(s, c); });
    return caught;
  }

  bool CanPlant(CellPos spot) const {
    if (s.bombOnlyAt && spot != *s.bombOnlyAt) return false;
    return s.bombsLeft > 0 && !Contains(s.bombs, spot) && !OnWalkway(spot) && HasEscape(spot);
  }
};

std::optional<Intent> BombTheWayTo(const View& v, CellPos target);

Intent TowardsPortal(const View& v);

// Rule 1: out of blast lines and out of reach. A way through an enemy's reach is taken only when no
// other leads out.
std::optional<Intent> Flee(const View& v) {
  const Snapshot& s = v.s;
  bool inBlast = v.danger.Get(s.player);
  if (!inBlast && v.Bearable(s.player)) return std::nullopt;
  // Out of the blasts, a bomb that catches the enemy beats running (the enemy follows anyway).
  if (!inBlast && v.CatchesEnemy(s.player) && v.CanPlant(s.player))
    return Intent{Intent::Kind::PlantBomb, {}};
  // Standing where the bomb that opens the way to the portal goes (a tower keeps lobbing at that cell,
  // so waiting for a quiet moment never ends): plant it on the way out, if the way out still works.
  if (inBlast && s.portal)
    if (auto plan = BombTheWayTo(v, *s.portal); plan && plan->kind == Intent::Kind::PlantBomb) return plan;
  auto safe = [&](CellPos c) { return v.Safe(c); };
  if (auto out = v.PathTo(safe)) return Walk(std::move(*out));
  if (auto out = FindPath(s.map, s.player, safe, [&](CellPos c) { return v.Walkable(c); }))
    return Walk(std::move(*out));
  // Cornered by an enemy that blocks the only way out: its hits keep coming, so trade one blast for it.
  if (!inBlast && v.CatchesEnemy(s.player) && s.bombsLeft > 0 && !Contains(s.bombs, s.player) &&
      s.hp > s.bombDamage)
    return Intent{Intent::Kind::PlantBomb, {}};
  if (inBlast) {
    auto outOfBlast = [&](CellPos c) { return v.Walkable(c) && !v.danger.Get(c); };
    if (auto out = FindPath(s.map, s.player, outOfBlast, [&](CellPos c) { return v.Walkable(c); }))
      return Walk(std::move(*out));
  }
  return Stop();
}

// A bomb at `spot`: planted when the player stands there, else the walk there (out of enemies' reach).
std::optional<Intent> PlantAt(const View& v, CellPos spot) {
  const Snapshot& s = v.s;
  if (!v.CanPlant(spot)) return std::nullopt;
  if (spot == s.player) return Intent{Intent::Kind::PlantBomb, {}};
  if (auto p = v.PathTo([&](CellPos c) { return c == spot; })) return Walk(std::move(*p));
  return std::nullopt;
}

// Plants, or walks to the spot for, the bomb that opens the cheapest way to `target` through boxes:
// the first box on that way. Nothing when the way has no box or no bomb there leaves a way out.
std::optional<Intent> BombTheWayTo(const View& v, CellPos target) {
  const Snapshot& s = v.s;
  auto p = FindPathThroughBoxes(s.map, s.player, target, 6);
  if (!p) return std::nullopt;
  for (std::size_t i = 0; i < p->size(); ++i) {
    if (s.map.At((*p)[i]) != GridMap::Kind::Box) continue;
    CellPos spot = i == 0 ? s.player : (*p)[i - 1];
    return PlantAt(v, spot);
  }
  return std::nullopt;
}

// Rule 5: a cell from which a bomb catches an enemy, out of its reach and with a way out; or, when no
// enemy can be reached so, the boxes on the way to the nearest one.
std::optional<Intent> Hunt(const View& v) {
  const Snapshot& s = v.s;
  if (!s.hunt || s.enemies.empty() || s.bombsLeft <= 0) return std::nullopt;
  // A charge line is no bar to lying in wait: the bomb there is what catches the dasher.
  auto ambush = [&](CellPos c) {
    return v.Bearable(c) && !v.danger.Get(c) && v.CatchesEnemy(c) && v.CanPlant(c);
  };
  if (auto p = v.PathTo(ambush)) return Walk(std::move(*p));
  std::vector<CellPos> byDistance;
  for (const SeenEnemy& e : s.enemies) byDistance.push_back(e.cell);
  auto distance = [&](CellPos c) { return std::abs(c.x - s.player.x) + std::abs(c.y - s.player.y); };
  std::sort(byDistance.begin(), byDistance.end(),
            [&](CellPos a, CellPos b) { return distance(a) < distance(b); });
  for (CellPos enemy : byDistance)
    if (auto plan = BombTheWayTo(v, enemy)) return plan;
  return std::nullopt;
}

// Rule 6: the portal, or the first box on the cheapest way to it, or else the nearest box.
Intent TowardsPortal(const View& v) {
  const Snapshot& s = v.s;
  auto calm = [&](CellPos c) { return v.Bearable(c); };
  auto isPortal = [&](CellPos c) { return s.portal && c == *s.portal; };
  if (s.portal)
    if (auto p = v.PathTo(isPortal)) return Walk(std::move(*p));
  if (s.bombsLeft <= 0) return Stop();
  if (s.portal)
    if (auto plan = BombTheWayTo(v, *s.portal)) return *plan;
  auto besideBox = [&](CellPos c) {
    if (!calm(c)) return false;
    for (CellPos a : kAxes)
      if (s.map.At(c + a) == GridMap::Kind::Box) return true;
    return false;
  };
  if (auto p = FindPath(s.map, s.player, besideBox, calm))
    if (auto plan = PlantAt(v, p->empty() ? s.player : p->back())) return *plan;
  // Enemies that will not move block the only way: run past them and take the hit.
  if (s.portal && !s.hunt)
    if (auto p =
            FindPath(s.map, s.player, isPortal, [&](CellPos c) { return v.Walkable(c) && !v.danger.Get(c); }))
      return Walk(std::move(*p));
  return Stop();
}

// Waiting on a dasher's line invites its charge: a bot with nothing else to do steps off it. Crossing
// one on the way somewhere is fine.
Intent StepOffChargeLine(const View& v, Intent planned) {
  if (planned.kind != Intent::Kind::Stop || !v.lines.Get(v.s.player)) return planned;
  if (auto p = v.PathTo([&](CellPos c) { return v.Safe(c); })) return Walk(std::move(*p));
  return planned;
}

// With nothing to do and no bomb to plant (a lesson waiting for the player to walk), walk to and fro.
Intent Pace(const View& v, Intent planned) {
  const Snapshot& s = v.s;
  if (planned.kind != Intent::Kind::Stop || s.bombsLeft > 0 || !s.bombs.empty()) return planned;
  for (CellPos axis : kAxes)
    if (v.Safe(s.player + axis)) return Walk({s.player + axis});
  return planned;
}

}  // namespace

std::vector<bool> DangerMask(const Snapshot& s) {
  return Danger(s).bits;
}

Intent Decide(const Snapshot& s) {
  const View v(s);
  if (auto flee = Flee(v)) return *flee;

  // Rule 2: an enemy on a blast line of the player's cell.
  if (v.CatchesEnemy(s.player) && v.CanPlant(s.player)) return {Intent::Kind::PlantBomb, {}};

  auto safe = [&](CellPos c) { return v.Safe(c); };
  auto isPortal = [&](CellPos c) { return s.portal && c == *s.portal; };
  auto isBonus = [&](CellPos c) { return Contains(s.bonuses, c); };

  // Rule 3: while bombs burn, move only through cells their blasts do not reach.
  if (!s.bombs.empty()) {
    if (auto p = FindPath(s.map, s.player, isBonus, safe); p && p->size() <= 6) return Walk(std::move(*p));
    if (auto p = FindPath(s.map, s.player, isPortal, safe)) return Walk(std::move(*p));
    // Bombs that keep coming (a tower's) must not hold up the way to the portal for ever: its next
    // step goes on while it keeps out of every blast.
    Intent next = TowardsPortal(v);
    auto clear = [&](const std::vector<CellPos>& path) {
      return std::none_of(path.begin(), path.end(), [&](CellPos c) { return v.danger.Get(c); });
    };
    if (!s.hunt &&
        ((next.kind == Intent::Kind::Walk && clear(next.path)) || next.kind == Intent::Kind::PlantBomb))
      return next;
    return StepOffChargeLine(v, Stop());
  }

  // Rule 4: bonuses nearby.
  if (auto p = FindPath(s.map, s.player, isBonus, safe); p && p->size() <= 8) return Walk(std::move(*p));

  // A lesson that allows bombs on one spot only: go there and plant.
  if (s.bombOnlyAt)
    if (auto plan = PlantAt(v, *s.bombOnlyAt)) return *plan;
  if (auto hunt = Hunt(v)) return *hunt;
  return Pace(v, StepOffChargeLine(v, TowardsPortal(v)));
}

}  // namespace gridblast::bot
