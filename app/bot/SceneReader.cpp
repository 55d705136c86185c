#include "app/bot/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/arena/Bonus.h"
#include "game/arena/BoxRegistry.h"
#include "game/arena/Catapult.h"
#include "game/arena/EnemyRegistry.h"
#include "game/arena/JumpMover.h"
#include "game/arena/Travelator.h"
#include "game/bombs/Bomb.h"
#include "game/bombs/BombPaster.h"
#include "game/enemies/DasherAI.h"
#include "game/enemies/FrogAI.h"
#include "game/enemies/GhostAI.h"
#include "game/foundation/BombSettings.h"
#include "game/foundation/CharacterSettings.h"
#include "game/foundation/SingletonPlayer.h"
#include "game/foundation/TriggerHandler.h"
#include "game/health/Health.h"
#include "game/player/OneKeyController.h"
#include "game/progression/GameEnd.h"
#include "game/progression/UpgradeConfig.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/SecondTutorial.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"

namespace gridblast::bot {
namespace {

SeenEnemy::Kind KindOf(const rt::SceneObject& enemy) {
  if (enemy.GetComponent<DasherAI>()) return SeenEnemy::Kind::Dasher;
  // A frog leaps over walls onto the player's cell: like a ghost, only distance keeps it off.
  if (enemy.GetComponent<GhostAI>() || enemy.GetComponent<FrogAI>()) return SeenEnemy::Kind::Ghost;
  return SeenEnemy::Kind::Walker;
}

std::vector<const TriggerHandler*> LessonSpots(const rt::Runtime& runtime) {
  std::vector<const TriggerHandler*> out;
  for (auto* t : runtime.FindObjectsOfType<FirstTutorial>())
    if (auto* spot = t->bombPlace.Get()) out.push_back(spot);
  for (auto* t : runtime.FindObjectsOfType<SecondTutorial>())
    if (auto* spot = t->bombPlace.Get()) out.push_back(spot);
  return out;
}

// The floor of a level is one contiguous stretch of tiles; colliders further than this from it (a
// stray object far outside the arena) are not part of the grid.
constexpr int kArenaGap = 8;
// The longest side the grid may have, in cells, so that one huge collider cannot make it unbounded.
constexpr int kMaxArenaSide = 2048;

struct Span {
  int lo, hi;  // cells, both included
};

// The stretch of joined spans that holds `at`: spans that overlap, touch or lie less than kArenaGap
// cells apart are one stretch. Nothing when no stretch holds `at`.
std::optional<Span> StretchAround(std::vector<Span> spans, int at) {
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
  std::optional<Span> current;
  for (const Span& s : spans) {
    if (current && static_cast<long long>(s.lo) - current->hi <= kArenaGap) {
      current->hi = std::max(current->hi, s.hi);
      continue;
    }
    if (current && current->lo <= at && at <= current->hi) return current;
    current = s;
  }
  if (current && current->lo <= at && at <= current->hi) return current;
  return std::nullopt;
}

// One axis of the arena: the floor's stretch under the player, one cell wider on each side for the
// walls that ring a floor without standing on it, and no longer than kMaxArenaSide around the player.
std::optional<Span> ArenaAxis(const std::vector<Span>& floor, int player) {
  std::optional<Span> s = StretchAround(floor, player);
  if (!s) return std::nullopt;
  long long lo = static_cast<long long>(s->lo) - 1, hi = static_cast<long long>(s->hi) + 1;
  lo = std::max(lo, static_cast<long long>(player) - kMaxArenaSide / 2);
  hi = std::min(hi, lo + kMaxArenaSide - 1);
  return Span{static_cast<int>(lo), static_cast<int>(hi)};
}

// The arena's walls and boxes, from the solid colliders, on the grid the level's floor spans around the
// player (the solid colliders' own extent when there is no floor). Nothing without colliders there.
std::optional<GridMap> ReadArena(const rt::SceneObject& player) {
  struct Solid {
    CellPos min, max;  // the cells it fills
    bool box;
  };
  std::vector<Solid> solids;
  std::vector<Span> floorX, floorZ, solidX, solidZ;
  rt::Physics::ForEachCollider([&](rt::Collider& c, const rt::WorldShape& shape) {
    if (c.isTrigger) return;
    rt::Vec3 mn, mx;
    shape.Bounds(mn, mx);
    if (mx.y <= 0.05f) {  // the floor
      CellPos a = CellOf(mn + rt::Vec3(0.05f)), b = CellOf(mx - rt::Vec3(0.05f));
      floorX.push_back({a.x, b.x});
      floorZ.push_back({a.y, b.y});
      return;
    }
    auto& o = c.Object();
    // Enemies move: they are seen as bodies on cells below, not as part of the arena.
    if (IsUnder(o, player) || o.GetComponentInParent<Bomb>() || o.GetComponentInParent<EnemyRegistry>())
      return;
    Solid solid{CellOf(mn + rt::Vec3(0.05f)), CellOf(mx - rt::Vec3(0.05f)),
                o.GetComponentInParent<BoxRegistry>() != nullptr};
    solidX.push_back({solid.min.x, solid.max.x});
    solidZ.push_back({solid.min.y, solid.max.y});
    solids.push_back(solid);
  });
  CellPos at = CellOf(player.GetTransform().Position());
  bool floored = !floorX.empty();
  std::optional<Span> x = ArenaAxis(floored ? floorX : solidX, at.x);
  std::optional<Span> z = ArenaAxis(floored ? floorZ : solidZ, at.y);
  if (!x || !z) return std::nullopt;
  GridMap map(x->lo, z->lo, x->hi - x->lo + 1, z->hi - z->lo + 1);
  for (const Solid& solid : solids) {
    // Only the part inside the arena counts; a collider wholly outside it is left out.
    CellPos a = glm::max(solid.min, CellPos{x->lo, z->lo}), b = glm::min(solid.max, CellPos{x->hi, z->hi});
    for (int cx = a.x; cx <= b.x; ++cx)
      for (int cz = a.y; cz <= b.y; ++cz) {
        auto kind = solid.box ? GridMap::Kind::Box : GridMap::Kind::Wall;
        if (map.At({cx, cz}) != GridMap::Kind::Wall) map.Set({cx, cz}, kind);
      }
  }
  return map;
}

// Walls stand still and boxes only go: the grid is read again only when objects come, go or change
// parent or activity, not every frame.
struct ArenaCache {
  const rt::Runtime* runtime = nullptr;
  const rt::SceneObject* player = nullptr;
  std::uint64_t generation = 0;
  std::optional<GridMap> map;
};

const std::optional<GridMap>& CachedArena(const rt::Runtime& runtime, const rt::SceneObject& player) {
  static ArenaCache cache;
  std::uint64_t now = rt::SceneObject::Generation();
  if (cache.runtime != &runtime || cache.player != &player || cache.generation != now) {
    cache = {&runtime, &player, now, ReadArena(player)};
  }
  return cache.map;
}

}  // namespace

bool IsUnder(const rt::SceneObject& o, const rt::SceneObject& ancestor) {
  for (const rt::SceneObject* p = &o; p; p = p->Parent())
    if (p == &ancestor) return true;
  return false;
}

CellPos CellOf(rt::Vec3 p) {
  // Positions beyond any arena (or not numbers at all) are held to a range that converts safely.
  constexpr float kLimit = 1 << 30;
  auto cell = [](float v) {
    v = std::floor(v);
    if (!(v > -kLimit)) return -(1 << 30);
    if (!(v < kLimit)) return 1 << 30;
    return static_cast<int>(v);
  };
  return {cell(p.x), cell(p.z)};
}

std::optional<Snapshot> ReadSnapshot(const rt::Runtime& runtime) {
  rt::SceneObject* player = SingletonPlayer::Instance();
  if (!player) return std::nullopt;
  Snapshot s;
  const std::optional<GridMap>& arena = CachedArena(runtime, *player);
  if (!arena) return std::nullopt;
  s.map = *arena;
  s.player = CellOf(player->GetTransform().Position());
  if (auto* portal = GameEnd::Instance()) s.portal = CellOf(portal->Position());
  // A thrown bomb counts where it is coming down.
  for (auto* bomb : runtime.FindObjectsOfType<Bomb>()) {
    auto* flight = bomb->GetComponent<JumpMover>();
    s.bombs.push_back(CellOf(flight ? flight->targetPos : bomb->Position()));
  }
  for (auto* bonus : runtime.FindObjectsOfType<Bonus>()) s.bonuses.push_back(CellOf(bonus->Position()));
  for (auto* walkway : runtime.FindObjectsOfType<Travelator>())
    s.travelators.push_back(CellOf(walkway->Position()));
  for (auto* pad : runtime.FindObjectsOfType<Catapult>())
    s.map.AddJump(CellOf(pad->Position()), CellOf(pad->TargetFor(pad->Position().y)));
  for (auto* enemy : runtime.FindObjectsOfType<EnemyRegistry>())
    s.enemies.push_back({CellOf(enemy->Position()), KindOf(enemy->Object())});
  // A tutorial's bombing lesson: its placer is off except on the marked spot, which is shown.
  for (const TriggerHandler* spot : LessonSpots(runtime))
    if (spot->Object().ActiveInHierarchy()) s.bombOnlyAt = CellOf(spot->Position());
  if (auto* paster = player->GetComponent<BombPaster>(); paster && paster->bombSettings) {
    bool usable = paster->IsActiveAndEnabled() || s.bombOnlyAt;
    s.bombsLeft = usable ? paster->bombSettings->maxBombCount - paster->currentBombCount : 0;
    s.fuseSeconds = paster->bombSettings->timeToExplosion;
  }
  if (auto* health = player->GetComponent<Health>()) s.hp = health->HP();
  s.bombDamage = UpgradeConfig::PowerUpgrade().Value();
  if (auto* stick = runtime.FindObjectOfType<OneKeyController>(); stick && stick->characterSettings)
    s.speed = stick->characterSettings->speed;
  return s;
}

}  // namespace gridblast::bot
